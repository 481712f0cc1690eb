#pragma once

#include "ui/controls/CZVToolbar.h"

class CBtn;

/// One button under the map, for a dialog that has stepped aside so that the user can look at the map: it
/// ends the look and brings the dialog back.
class CMapViewBar : public CZVToolbar {
    Q_OBJECT

public:
    CMapViewBar();

    /// Puts the focus on the button, so that Enter ends the look.
    void Show();

    void OnCancel() override;

signals:
    void finished();

private:
    CBtn* m_back;
};
