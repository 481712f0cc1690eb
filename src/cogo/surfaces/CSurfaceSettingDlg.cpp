/*
 * Edits a copy of the modelling settings and of two display flags, and writes them back on OK. The
 * constructor loads the copies and binds each form row to one of them, so leaving without OK
 * changes nothing outside the dialog. OnOK first tests the contour interval against every built
 * surface and stores only when all accept it, then saves the program settings.
 */
#include "cogo/surfaces/CSurfaceSettingDlg.h"

#include "cogo/surfaces/texts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "platform/terrain/Contours.h"
#include "platform/terrain/SurfaceStatistics.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

#include <limits>

namespace {

/// The smallest interval that a field takes: a millimetre.
constexpr double kSmallestInterval = 0.001;

} // namespace

CSurfaceSettingDlg::CSurfaceSettingDlg() : CZVDialog(Text::SurfaceSettingsTitle, "Surface_Settings.htm")
{
    m_model = surfaceModelSettings();
    m_grid = m_model.model == TerrainSettings::Model::Grid;
    // There is no stored flag for the limit: a maximum side of 0 means none, and the check box is
    // derived from that.
    m_limitSide = m_model.maxSide != 0.0;
    const ProgramSettings& settings = ProgramSettings::instance();
    m_colours = settings.surfaceColours;
    m_preserve = settings.surfacePreserveTIN;

    form().setTwoColumns();
    m_interval = form().addLength(Text::ContourInterval, m_model.contourInterval);
    m_interval->setRange(kSmallestInterval, std::numeric_limits<double>::max());
    form().addLength(Text::MinimumElevation, m_model.minZ);
    form().addCheck(Text::GridModel, m_grid);
    ValueField* gridSize = form().addLength(Text::GridSize, m_model.gridSize);
    gridSize->setRange(0.0, std::numeric_limits<double>::max());
    form().addCheck(Text::LimitMaximumSide, m_limitSide);
    ValueField* maxSide = form().addLength(Text::MaximumSide, m_model.maxSide);
    maxSide->setRange(0.0, std::numeric_limits<double>::max());
    form().addCheck(Text::ColourFaces, m_colours);
    form().addCheck(Text::PreserveTin, m_preserve);
    // The grid size counts only with the grid model and the maximum side only with the limit, so
    // each row follows its check box.
    form().onChange([this, gridSize, maxSide] {
        form().setRowEnabled(gridSize, m_grid);
        form().setRowEnabled(maxSide, m_limitSide);
    });
}

void CSurfaceSettingDlg::OnOK()
{
    // A field refuses what it cannot read, so only a value left over from elsewhere can be wrong here.
    if (!(m_model.contourInterval >= kSmallestInterval))
        return refuse(m_interval, Text::ContourIntervalRefused);
    // Without an open project there is no surface to test, and the interval passes on its own
    // range.
    if (ProjectSurfaces* surfaces = ProjectSurfaces::find()) {
        for (const SurfaceTY* surface : surfaces->builtSurfaces()) {
            const std::optional<SurfaceStatistics> s = surfaceStatistics(surface->tin()->mesh());
            // The height range over the interval gives the number of contour levels: 50 m of
            // relief at 0.01 m makes 5000. A surface without statistics is passed over. The name
            // is filled in last, so a "%1" inside it is not taken for a placeholder.
            if (s && (s->maxElev - s->minElev) / m_model.contourInterval > kMostContourLevels)
                return refuse(m_interval, CLoadStr(Text::TooManyContours)
                                              .arg(GetUtility().FormatLength(m_model.contourInterval))
                                              .arg(kMostContourLevels)
                                              .arg(surface->name));
        }
    }
    m_model.model = m_grid ? TerrainSettings::Model::Grid : TerrainSettings::Model::Tin;
    // With the limit off, a side of 25 left in the field is stored as 0, and the check box is off
    // again at the next opening.
    if (!m_limitSide)
        m_model.maxSide = 0.0;
    surfaceModelSettings() = m_model;
    ProgramSettings& settings = ProgramSettings::instance();
    settings.surfaceColours = m_colours;
    settings.surfacePreserveTIN = m_preserve;
    CTYBaseApp::instance().SaveIniSettings();
    CZVDialog::OnOK();
}
