#pragma once

#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;

/// What the connected receiver reports about itself: its model, power, identification and options.
/// The receiver is asked once each time the screen opens.
class CGPSDlgInfo : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgInfo();

protected:
    void OnInitDialog() override;

private:
    void FillInfo();

    CGridCtrl* m_grid;
};
