#pragma once

#include "services/Service.h"

#include <memory>

class CTriangleDlg;

/// The calculation dialogs that keep their state between showings, made on first use and kept until the
/// program ends. UI thread only.
class CogoTools : public Service<CogoTools> {
public:
    CogoTools();
    ~CogoTools();

    [[nodiscard]] CTriangleDlg& triangle();
    void ShowTriangle();

private:
    std::unique_ptr<CTriangleDlg> m_triangle;
};
