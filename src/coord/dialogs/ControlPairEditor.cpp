/*
 * Edits one control pair on a working copy, m_pair, which the rows write to directly. The GNSS
 * position is kept as latitude, longitude and height; the grid rows work on a second value,
 * m_gnssGrid, that is derived from it. An edit of a geodetic row goes through setGnss(), which
 * computes the grid again, and an edit of a grid row goes through takeGrid(), which converts the
 * other way.
 */
#include "coord/dialogs/ControlPairEditor.h"

#include "coord/CGPSPosition.h"
#include "coord/dialogs/icons.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "services/GnssBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"

#include <algorithm>

ControlPairEditor::ControlPairEditor(QWidget* parent) : Form(parent)
{
    addGroup(Text::ControlCalculation);
    // Collects the fields that count for isChanged(); the coordinate rows stay out of it.
    QList<QWidget*> details{addCheck(Text::ControlApplyHorizontal, m_pair.useHorizontal),
                            addCheck(Text::ControlApplyVertical, m_pair.useVertical)};
    addGroup(Text::ControlLocal);
    addPickRow(Side::Local);
    details << addText(Text::ControlId, m_pair.id);
    details << addText(Text::ControlDesc, m_pair.description);
    std::ignore = addGridRows(*this, m_pair.local);

    addGroup(Text::ControlGnss);
    addPickRow(Side::Gnss);
    addChoice(Text::ControlFormat, m_cartesian,
              {{Text::ControlGeodetic, false},
               {CLoadStr(Text::ControlCartesian).arg(CGPSPosition::jobCoordSysName()), true}});
    const PositionRows geodetic = addGeodeticRows(*this, m_pair.gnss);
    const PositionRows grid = addGridRows(*this, m_gnssGrid);

    // The row pointers are copied into both lambdas, because the arrays end with the constructor.
    onChange([=, this] {
        setRowsVisible(*this, geodetic, !m_cartesian);
        setRowsVisible(*this, grid, m_cartesian);
    });
    connect(this, &Form::changed, this, [=, this](QWidget* field) {
        m_changed |= details.contains(field);
        if (std::ranges::count(geodetic, field) > 0)
            setGnss(m_pair.gnss);
        else if (std::ranges::count(grid, field) > 0)
            takeGrid();
    });
}

void ControlPairEditor::edit(const CCtrlPnt& pair)
{
    m_pair = pair;
    m_changed = false;
    setGnss(pair.gnss);
    ensureVisible(0, 0);
}

void ControlPairEditor::setLocal(const Pnt& point)
{
    takeLocalPoint(m_pair, point);
    refresh();
}

void ControlPairEditor::setGnss(const GeoPos& position)
{
    m_pair.gnss = position;
    const Result<Coord3> grid = m_pair.gridPosition();
    // The default position counts as not given, so the grid gets a default Coord3 and not the
    // conversion of that position.
    m_gnssGrid = grid && position != GeoPos() ? *grid : Coord3();
    refresh();
}

void ControlPairEditor::addPickRow(Side side)
{
    ButtonRow* buttons = addRow(Text::ControlPoint, new ButtonRow);
    buttons->add(Text::ControlSelectExisting, Icon::PickOnMap, [this, side] { emit pickRequested(side); });
    if (side == Side::Local)
        return;
    // The measured position comes back through LocalisationTools::AddMeasuredControl.
    CBtn* measure = buttons->add(Text::ControlMeasure, Icon::ControlMeasure,
                                 [] { GnssBase::instance().OnGNSSCommand(GnssCommand::ControlPoint); });
    // find() is asked first, so instance() is only reached when there is a receiver service.
    onChange([measure] { measure->setVisible(GnssBase::find() && GnssBase::instance().IsReceiverActive()); });
}

void ControlPairEditor::takeGrid()
{
    if (!m_gnssGrid.IsDefined())
        return;
    const Result<GeoPos> position = CGPSPosition::instance().ConvertToGeodetic(m_gnssGrid);
    if (Prompt::succeeded(position.status(), Text::ControlTitle))
        m_pair.gnss = *position;
    // Not setGnss(): that would replace the typed grid numbers with ones converted back from the
    // geodetic position.
    refresh();
}
