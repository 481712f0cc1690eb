/*
 * Puts questions, file choice and result messages around the calls that change the localisation in
 * CTransform, which does the computing. The control-point dialog is the one piece of state: it is
 * modeless, is created on first use and lives until it finishes or CloseControlDlg() drops it. A
 * measured position comes in by one of two ways: AddMeasuredControl() passes it to that dialog,
 * while PromptReferencePointLocalisation() asks for the matching local point and localises on the
 * two at once.
 */
#include "coord/dialogs/LocalisationTools.h"

#include "coord/dialogs/CTransformControlDlg.h"
#include "coord/dialogs/CTransformSettingsDlg.h"
#include "coord/dialogs/icons.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"
#include "ui/menus/CMenu1Dlg.h"

#include <algorithm>

namespace {

const QString kReferencePointHelp = u"measurement-mode-gps-reference-point.htm"_s;

enum class PointSource { KeyIn, List, Map };

// Gives nothing both when the user declines the question and when the menu is closed without a
// choice.
std::optional<PointSource> askPointSource()
{
    CPrompt confirmation(Text::ReferencePointTitle);
    confirmation.SetHelpPage(kReferencePointHelp);
    if (!confirmation.ShowConfirm(Text::ReferencePointQuestion))
        return std::nullopt;

    CMenu1Dlg menu(Text::ReferencePointTitle);
    menu.SetHelpPage(kReferencePointHelp);
    menu.AddItem(Text::ReferencePointKeyIn, int(PointSource::KeyIn), Icon::Keypad);
    menu.AddItem(Text::ReferencePointFromList, int(PointSource::List), Icon::ControlFromList);
    menu.AddItem(Text::ReferencePointFromMap, int(PointSource::Map), Icon::PickOnMap);
    const std::optional<int> chosen = menu.choose();
    return chosen ? std::optional(PointSource(*chosen)) : std::nullopt;
}

} // namespace

// Defined here, where CTransformControlDlg is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LocalisationTools::LocalisationTools() = default;
LocalisationTools::~LocalisationTools() = default;

bool LocalisationTools::ShowSettingsDlg()
{
    return CTransformSettingsDlg().confirmed();
}

bool LocalisationTools::Reset()
{
    // Read before Reset(), which removes the method this asks for.
    const bool wasLocalised = CTransform::instance().current().method != Localisation::Method::None;
    if (!Prompt::yesNo(Text::LocalisationTitle, Text::LocalisationResetQuestion) ||
        !Prompt::succeeded(CTransform::instance().Reset(), Text::LocalisationTitle))
        return false;
    // Without a localisation the menu offers no adjustment: the way back to the grid is offered here.
    if (wasLocalised && hasGnssPoints() && Prompt::yesNo(Text::LocalisationTitle, Text::ResetKeepsGnssPoints))
        reportAdjustment(CTransform::instance().AdjustGnssPoints());
    // True even if the adjustment was declined or failed: the result speaks of the reset alone.
    return true;
}

bool LocalisationTools::hasGnssPoints()
{
    const PointStoreBase* store = PointStoreBase::find();
    // A point counts only if it has a geodetic position and was measured; without a point store
    // the answer is no.
    return store && std::ranges::any_of(store->points(), [](const CgPoint* point) {
               return point->geodetic && point->role == SurveyRole::Measured;
           });
}

void LocalisationTools::reportAdjustment(std::optional<int> adjusted)
{
    // Three cases: no value is a failure, 0 means there was nothing to compute, and any other
    // number goes into the text.
    if (!adjusted)
        Prompt::message(Text::AdjustGnssPointsTitle, Text::AdjustGnssPointsFailed);
    else if (*adjusted == 0)
        Prompt::message(Text::AdjustGnssPointsTitle, Text::AdjustGnssPointsNone);
    else
        Prompt::message(Text::AdjustGnssPointsTitle, CLoadStr(Text::AdjustGnssPointsDone).arg(*adjusted));
}

bool LocalisationTools::ImportLocFile()
{
    if (!Prompt::yesNo(Text::LocalisationImportTitle, Text::LocalisationImportQuestion))
        return false;
    const auto path = CFileBrowse::openFile(Text::LocalisationImportTitle, u"*.loc"_s,
                                            ProgramSettings::instance().dataPath);
    return path &&
           Prompt::succeeded(CTransform::instance().ImportLocFile(*path), Text::LocalisationImportTitle);
}

bool LocalisationTools::AdjustGnssPoints()
{
    if (!Prompt::yesNo(Text::AdjustGnssPointsTitle, Text::AdjustGnssPointsQuestion))
        return false;
    reportAdjustment(CTransform::instance().AdjustGnssPoints());
    return true;
}

void LocalisationTools::ShowControlDlg()
{
    if (!m_controlDlg) {
        Localisation start = CTransform::instance().current();
        // With no localisation yet, the dialog starts on a similarity calculated from the control
        // points. `start` is a copy, so CTransform is not changed here.
        if (start.method == Localisation::Method::None) {
            start.method = Localisation::Method::Similarity;
            start.similarity.calculate = true;
        }
        m_controlDlg = std::make_unique<CTransformControlDlg>(start);
        QObject::connect(m_controlDlg.get(), &CZVDialog::finished, [this](DialogResult result) {
            if (result == DialogResult::Other) // it only stepped aside for the map
                return;
            // The dialog is still sending this signal, so it must not be destroyed here: release()
            // empties the pointer at once, so that the next call builds a new dialog, and
            // deleteLater() destroys the old one from the event loop.
            m_controlDlg.release()->deleteLater();
            MenuAppBase& menu = MenuAppBase::instance();
            if (menu.GetHold()) {
                menu.SetHold(false);
                menu.postResume();
            }
        });
    }
    m_controlDlg->ShowModeless();
}

void LocalisationTools::AddMeasuredControl(const GeoPos& position)
{
    // Must come first: it makes sure that m_controlDlg is set.
    ShowControlDlg();
    m_controlDlg->AddMeasured(position);
}

void LocalisationTools::CloseControlDlg()
{
    m_controlDlg.reset();
}

void LocalisationTools::PromptReferencePointLocalisation(const GeoPos& measured)
{
    // Holds its own copy of the position, as the map may call it after this function has returned.
    const auto localise = [measured](const std::optional<QString>& name) {
        if (name)
            LocaliseOnReferencePoint(*name, measured);
    };
    // Without a choice `source` is empty and matches none of the cases.
    const std::optional<PointSource> source = askPointSource();
    if (source == PointSource::KeyIn)
        localise(CTYBaseApp::instance().StorePointWithDialog());
    else if (source == PointSource::List)
        localise(CTYBaseMainFrame::instance().ShowPointDatabase());
    else if (source == PointSource::Map)
        CTYBaseMainFrame::instance().ShowSelectPointToolbar(
            {.prompt = CLoadStr(Text::ReferencePointPrompt), .done = localise});
}

void LocalisationTools::LocaliseOnReferencePoint(const QString& pointName, const GeoPos& measured)
{
    const std::optional<Pnt> point = PointStoreBase::instance().GetPointCoords(pointName);
    if (!point)
        return;
    const Status status =
        CTransform::instance().LocaliseOnSinglePoint(*point, measured, {.scale = true, .rotate = true});
    CPrompt prompt(Text::ReferencePointTitle);
    prompt.SetHelpPage(kReferencePointHelp);
    prompt.ShowInfo(status ? CLoadStr(Text::ReferencePointDone) : status.message());
}
