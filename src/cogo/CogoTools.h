#pragma once

#include "services/Service.h"

#include <memory>

class CTriangleDlg;
struct ToolRequest;

/// The calculation dialogs that keep their state between showings, made on first use and kept until the
/// program ends. UI thread only.
class CogoTools : public Service<CogoTools> {
public:
    CogoTools();
    ~CogoTools();

    [[nodiscard]] CTriangleDlg& triangle();
    void ShowTriangle();
    /// Opens the inverse strip over the map. False when the map has no room for it.
    bool ShowInverse(const ToolRequest& request);
    bool ShowTravIntersect();

private:
    std::unique_ptr<CTriangleDlg> m_triangle;
};
