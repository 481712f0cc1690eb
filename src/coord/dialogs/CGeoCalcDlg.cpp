/*
 * Runs a calculator with two sides, each holding a system, a position and two sets of rows for it.
 * Any change of the form or of a system leads to convert(), which works out the second position
 * from the first and shows either the result or the reason for failure. The systems are read from
 * the settings at the start and written back on closing.
 */
#include "coord/dialogs/CGeoCalcDlg.h"

#include "coord/dialogs/CGeoSelectDlg.h"
#include "coord/dialogs/icons.h"
#include "coord/dialogs/texts.h"
#include "coord/engine/CGeoCoordSys.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "ui/controls/CBtn.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace {

// If the stored system no longer exists, its geoid is dropped with it and the whole fallback is
// used.
CGPSPosition::System remembered(const QString& name, const QString& geoidLabel, CGPSPosition::System fallback)
{
    return CGeoCoordSys(name).Exists() ? CGPSPosition::System{name, ParseGeoidLabel(geoidLabel)} : fallback;
}

bool isGeographic(const CGPSPosition::System& system)
{
    // An unknown system counts as not geographic and so gets the grid rows.
    const CGeoCoordSys definition(system.name);
    return definition.Exists() && !definition.isProjected();
}

} // namespace

CGeoCalcDlg::CGeoCalcDlg() : CZVDialog(Text::GeoCalcTitle, "Coordinate_Calculator.htm")
{
    const ProgramSettings& settings = ProgramSettings::instance();
    m_from.system = remembered(settings.geoCalcHorz1, settings.geoCalcVert1, {kWgs84SystemName});
    m_to.system = remembered(settings.geoCalcHorz2, settings.geoCalcVert2,
                             {CGPSPosition::jobCoordSysName(), CGPSPosition::jobGeoid()});

    SetOkButton(Text::GeoCalcSwap, Icon::GeoCalcSwap);
    SetCancelButton(Text::Close);
    form().setTwoColumns();
    addSide(Text::GeoCalcFrom, m_from);
    addSide(Text::GeoCalcTo, m_to);
    // The rows exist only once addSide() has run. Those of the second side take no typing, because
    // convert() overwrites its position.
    setReadOnly(m_to.gridRows);
    setReadOnly(m_to.geodeticRows);
    m_problem = form().addNote({});
    connect(&form(), &Form::changed, this, &CGeoCalcDlg::convert);
    showSystems();
}

void CGeoCalcDlg::OnOK()
{
    // The base class is not called here. The last result becomes the new input, so after a failed
    // conversion the input is reset too.
    std::swap(m_from.system, m_to.system);
    m_from.position = m_to.position;
    showSystems();
}

void CGeoCalcDlg::OnCancel()
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.geoCalcHorz1 = m_from.system.name;
    // Written in the stored form of the label, which the constructor parses again.
    settings.geoCalcVert1 = FormatGeoidLabel(m_from.system.geoid, GeoidLabel::Stored);
    settings.geoCalcHorz2 = m_to.system.name;
    settings.geoCalcVert2 = FormatGeoidLabel(m_to.system.geoid, GeoidLabel::Stored);
    CTYBaseApp::instance().SaveIniSettings();
    CZVDialog::OnCancel();
}

void CGeoCalcDlg::addSide(TextId heading, Side& side)
{
    side.button = form().addWide(new CBtn(heading, Icon::CoordSysGlobe));
    // The tool tip also keeps the heading for showSystems(), which replaces the button's text.
    side.button->setToolTip(CLoadStr(heading));
    connect(side.button, &CBtn::clicked, this, [this, &side] { chooseSystem(side); });
    // Both sets of rows edit the same position: north serves as latitude and east as longitude.
    side.gridRows = addGridRows(form(), side.position);
    side.geodeticRows = addGeodeticRows(form(), side.position.north, side.position.east, side.position.elev);
}

void CGeoCalcDlg::chooseSystem(Side& side)
{
    CGeoSelectDlg dialog(side.system, CGeoSelectDlg::Offer::AlsoGeographic);
    if (!dialog.confirmed())
        return;
    // Has to be compared before the new system is assigned. Metres make no sense as degrees: a
    // northing of 500000 would turn into a latitude. Between systems of one kind the numbers stay
    // and are read in the new system.
    if (isGeographic(side.system) != isGeographic(dialog.GetSelection()))
        side.position = {};
    side.system = dialog.GetSelection();
    showSystems();
}

void CGeoCalcDlg::showSystems()
{
    for (const Side* side : {&m_from, &m_to}) {
        side->button->setText(u"%1: %2, %3"_s.arg(side->button->toolTip(), side->system.name,
                                                  FormatGeoidLabel(side->system.geoid)));
        const bool geographic = isGeographic(side->system);
        setRowsVisible(form(), side->gridRows, !geographic);
        setRowsVisible(form(), side->geodeticRows, geographic);
    }
    convert();
}

void CGeoCalcDlg::convert()
{
    // An incomplete input counts as a success with an empty result, so no message appears while
    // the user is still typing.
    const Result<Coord3> converted =
        m_from.position.IsDefined()
            ? CGPSPosition::ConvertBetweenSystems(m_from.system, m_from.position, m_to.system)
            : Coord3();
    m_to.position = converted ? *converted : Coord3();
    m_problem->setText(converted.message());
    form().setRowVisible(m_problem, !converted);
    form().refresh();
}
