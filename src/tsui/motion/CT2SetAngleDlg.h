#pragma once

#include "platform/geometry/Coord.h"
#include "ui/dialogs/CZVDialog.h"

/// Turns a motorised instrument to typed angles or by typed amounts, a quarter turn either way, or through to
/// the other face. An angle left empty counts as 0, or as a level sight for the zenith angle of Turn To.
class CT2SetAngleDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2SetAngleDlg();

private:
    /// Runs one turn, which opens the driver's progress window with its title; a failure shows the driver's
    /// message.
    void turn(const Caption& title, const std::function<bool()>& command);
    void changeFace();

    double m_horizontal = kUndefined;
    double m_zenith = kUndefined;
};
