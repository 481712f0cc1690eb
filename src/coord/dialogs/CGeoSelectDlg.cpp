/*
 * Lets the user pick a coordinate system and a geoid, and holds the pair in m_selection. The grid
 * shows m_entries, which fillSystems rebuilds from the chosen group and the search text. The geoid
 * combo shows m_geoids, which fillGeoids rebuilds after a choice. OnOK checks that the pair can be
 * opened before the dialog closes. The dialog itself stores nothing in the settings: chooseForJob
 * hands the result to ApplySelection, then refits the localisation and loads the system into the
 * job.
 */
#include "coord/dialogs/CGeoSelectDlg.h"

#include "coord/dialogs/CoordSysDetailsDlg.h"
#include "coord/dialogs/icons.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/Form.h"

#include <QDir>

namespace {

// Length of the recent list with the newest name included, so ApplySelection keeps at most 19
// older ones.
constexpr qsizetype kMostRecent = 20;
const QStringList kGeoidPatterns{u"*.gtx"_s, u"*.tif"_s};

CoordSysEntry entryOf(const CGeoCoordSys& system)
{
    return {.name = system.name(), .description = system.description(), .projected = system.isProjected()};
}

} // namespace

CGeoSelectDlg::CGeoSelectDlg(Selection initial, Offer offer)
    : CZVDialog(Text::CoordSysTitle, "Coordinate_System.htm"), m_selection(std::move(initial)), m_offer(offer)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::CoordSysDetails, Icon::CoordSysDetails);

    form().setTwoColumns();
    m_chosen = form().addReadout(Text::CoordSysChosen);
    m_geoid = form().addRow(Text::CoordSysGeoid, new CComboEx);
    CComboEx* group = form().addChoice(Text::CoordSysGroup, m_group,
                                       {{Text::CoordSysGroupRecent, Group::Recent},
                                        {Text::CoordSysGroupUtm84, Group::Utm84},
                                        {Text::CoordSysGroupUtm83, Group::Utm83},
                                        {Text::CoordSysGroupUser, Group::User},
                                        {Text::CoordSysGroupAll, Group::All}});
    m_search = form().addRow(Text::CoordSysSearch, new CEditEx);
    m_search->setPlaceholderText(CLoadStr(Text::CoordSysSearchHint));
    m_list = addContent<CGridCtrl>();
    m_list->setColumns({Text::CoordSysName, Text::CoordSysDescription});
    m_list->setPlaceholder(Text::CoordSysNoneFound);

    connect(group, &CComboEx::chosen, this, &CGeoSelectDlg::fillSystems);
    connect(m_geoid, &CComboEx::chosen, this, &CGeoSelectDlg::chooseGeoid);
    // The member is switched to All before fillSystems runs, since entriesOf works from m_group
    // and not from what the combo displays.
    connect(m_search, &CEditEx::textChanged, this, [this, group] {
        // Who searches is looking for a system that is not among the few recent ones.
        if (m_group == Group::Recent)
            group->SelectItemData(m_group = Group::All);
        fillSystems();
    });
    // The range check ignores rows that have no entry, such as the deselection at the start of
    // fillSystems, so m_selection keeps its name while the list is being rebuilt.
    connect(m_list, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_entries.size()) {
            m_selection.name = m_entries[row].name;
            showChosenSystem();
        }
    });
    fillSystems();
    fillGeoids();
    showChosenSystem();
}

CGeoSelectDlg::Selection CGeoSelectDlg::defaultSelection()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    // A stored name that no longer resolves to a system is replaced by the built-in default, so a
    // new project does not start with a system that cannot be found.
    const bool known = CGeoCoordSys(settings.datumHorz).Exists();
    return {known ? settings.datumHorz : QString::fromLatin1(ProgramSettings::kDefaultCoordSys),
            ParseGeoidLabel(settings.datumVert)};
}

void CGeoSelectDlg::ApplySelection(const Selection& selection)
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.jobCoordSys = settings.datumHorz = selection.name;
    settings.jobGeoidKind = selection.geoid.kind;
    settings.jobGeoidName = selection.geoid.name;
    settings.datumVert = FormatGeoidLabel(selection.geoid, GeoidLabel::Stored);
    // Removing the name first keeps the list free of duplicates: choosing B from A, B, C gives B,
    // A, C. With 20 names stored and a new one chosen, mid(0, 19) drops the oldest.
    settings.coordSysList.removeAll(selection.name);
    settings.coordSysList = QStringList{selection.name} + settings.coordSysList.mid(0, kMostRecent - 1);

    JournalBase::instance().WriteRecordCS(CGeoCoordSys(selection.name).group(), selection.name);
    CTransform::instance().writeVerticalAdjustment();
    CTYBaseApp::instance().SaveIniSettings();
}

bool CGeoSelectDlg::chooseForJob()
{
    CGeoSelectDlg dialog({CGPSPosition::jobCoordSysName(), CGPSPosition::jobGeoid()});
    if (!dialog.confirmed())
        return false;
    // Must come before the refit, which is meant to work on the newly chosen grid.
    ApplySelection(dialog.GetSelection());
    // A localisation that was fitted on the former grid would put every position in the wrong place.
    Localisation refitted = CTransform::instance().current();
    // The job's localisation is replaced only when the fit succeeds and differs from the present
    // one. Whatever happens here, the system is still loaded below, because the selection has
    // already been applied.
    if (dialog.succeeded(refitted.Calculate()) && refitted != CTransform::instance().current())
        dialog.succeeded(CTransform::instance().change(refitted));
    return dialog.succeeded(CGPSPosition::instance().LoadJobCoordSys());
}

void CGeoSelectDlg::OnOK()
{
    const CGeoCoordSys system(m_selection.name);
    const auto shift = system.datumTransformation();
    // The geoid is opened only after the datum transformation was obtained. If either fails, the
    // dialog stays open with the selection unchanged.
    if (!succeeded(shift.status()) || !succeeded(GeoidModel::open(m_selection.geoid).status()))
        return;
    // A transformation that is not known does not rule the system out: the user may accept it, and
    // the question is skipped when the setting turns it off. Answering no returns to the dialog.
    if (!shift->known && ProgramSettings::instance().showDatumWarnDlg &&
        !askYesNo(CLoadStr(Text::CoordSysDatumWarning).arg(system.description())))
        return;
    CZVDialog::OnOK();
}

void CGeoSelectDlg::OnExtra()
{
    CoordSysDetailsDlg(CGeoCoordSys(m_selection.name)).DoModal();
}

QList<CoordSysEntry> CGeoSelectDlg::entriesOf(Group group) const
{
    QList<CoordSysEntry> entries;
    if (group == Group::Recent) {
        QStringList names = ProgramSettings::instance().coordSysList;
        // The current system and WGS 84 are offered even if they were not used recently.
        // removeDuplicates keeps the first occurrence, so with A, B as recent names and B selected
        // the order is A, B, WGS 84.
        names << m_selection.name << kWgs84SystemName;
        names.removeDuplicates();
        for (const QString& name : names) {
            if (const CGeoCoordSys system(name); system.Exists())
                entries << entryOf(system);
        }
        return entries;
    }
    // If the user's systems cannot be loaded, the list simply goes without them. Under All they
    // stand ahead of the catalogue.
    if (const auto users = CGeocsCollection::LoadUserGroup();
        users && (group == Group::User || group == Group::All)) {
        for (const UserCoordSys& user : *users)
            entries << CoordSysEntry{.name = user.name, .description = user.description};
    }
    if (group != Group::User) {
        // User is excluded by the test above and Recent has returned, so the last case is All. Its
        // prefix is empty, which lets the whole catalogue through.
        const QString prefix = group == Group::Utm84   ? u"UTM84-"_s
                               : group == Group::Utm83 ? u"UTM83-"_s
                                                       : QString();
        std::ranges::copy_if(CGeocsCollection::catalogue(), std::back_inserter(entries),
                             [&](const CoordSysEntry& entry) { return entry.name.startsWith(prefix); });
    }
    return entries;
}

void CGeoSelectDlg::fillSystems()
{
    // Deselect first, because the old row number would point to a different system once m_entries
    // is replaced.
    m_list->setSelectedRow(CGridCtrl::kNoRow);
    m_entries = entriesOf(m_group);
    m_entries.removeIf([&, search = m_search->text()](const CoordSysEntry& entry) {
        return (!entry.projected && m_offer == Offer::Projected) || !entry.matches(search);
    });
    // The grid asks for cell texts by row number, so m_entries must stay in step with the row
    // count given here. value() yields an empty entry instead of failing if a row is out of range.
    m_list->setVirtualRows(int(m_entries.size()), [this](int row, int column) {
        const CoordSysEntry entry = m_entries.value(row);
        return GridCell{.text = column == 0 ? entry.name : entry.description};
    });
    const auto chosen = std::ranges::find(m_entries, m_selection.name, &CoordSysEntry::name);
    // A sole remaining entry is selected whatever its name, so narrowing the search to one hit is
    // enough. Otherwise the row of the current system is looked up.
    m_list->setSelectedRow(m_entries.size() == 1 ? 0 : int(chosen - m_entries.begin()));
}

void CGeoSelectDlg::showChosenSystem()
{
    m_chosen->setText(m_selection.name);
}

void CGeoSelectDlg::fillGeoids()
{
    // The order of m_geoids is also the order of the combo's items, and chooseGeoid relies on it
    // to turn an index back into a geoid.
    m_geoids = {{}, kCatalogueGeoid};
    for (const QString& file : QDir(mappingFolder()).entryList(kGeoidPatterns, QDir::Files))
        m_geoids << GeoidChoice{GeoidKind::File, file};
    // A geoid file opened from another folder is not in the listing. Adding it gives the combo an
    // item to show, and makes the indexOf below certain to find the selection.
    if (!m_geoids.contains(m_selection.geoid))
        m_geoids << m_selection.geoid;

    m_geoid->clear();
    for (const GeoidChoice& geoid : m_geoids)
        m_geoid->AddItem(FormatGeoidLabel(geoid));
    m_geoid->AddItem(Text::CoordSysOtherGeoid);
    m_geoid->setCurrentIndex(int(m_geoids.indexOf(m_selection.geoid)));
}

void CGeoSelectDlg::chooseGeoid()
{
    // The item for another file comes right after the geoids: with four of them, indexes 0 to 3
    // are geoids and 4 opens the file browser.
    if (m_geoid->currentIndex() < m_geoids.size())
        m_selection.geoid = m_geoids[m_geoid->currentIndex()];
    else if (const auto path =
                 CFileBrowse::openFile(Text::CoordSysGeoidFiles, kGeoidPatterns.join(u','), mappingFolder()))
        m_selection.geoid = {GeoidKind::File, *path};
    // Needed even when the file browser was cancelled, as the combo would otherwise stay on the
    // item for another file instead of the geoid still in force.
    fillGeoids();
}
