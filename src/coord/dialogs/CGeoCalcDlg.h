#pragma once

#include "coord/CGPSPosition.h"
#include "coord/dialogs/PositionRows.h"
#include "ui/dialogs/CZVDialog.h"

/// Converts a typed position from one coordinate system to another. It remembers the two systems.
class CGeoCalcDlg : public CZVDialog {
public:
    CGeoCalcDlg();

protected:
    /// Swaps the two systems.
    void OnOK() override;
    void OnCancel() override;

private:
    struct Side {
        CGPSPosition::System system;
        Coord3 position; ///< metres, or latitude and longitude in degrees
        CBtn* button = nullptr;
        PositionRows gridRows{};
        PositionRows geodeticRows{};
    };

    void addSide(TextId heading, Side& side);
    void chooseSystem(Side& side);
    void showSystems();
    void convert();

    Side m_from;
    Side m_to;
    CStaticEx* m_problem = nullptr;
};
