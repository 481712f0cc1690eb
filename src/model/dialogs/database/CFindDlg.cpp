/*
 * Searches the project's points by criteria kept in one static record, so each new dialog starts
 * from what the last one held. The constructor builds three pages over that record, DoModal sets
 * the kind of search and refreshes the pages, and OnOK runs findPoints. The dialog closes with OK
 * only when there are matches or the user is to pick on the map. For the staking list, OnOK also
 * adds the points it finds.
 */
#include "model/dialogs/database/CFindDlg.h"

#include "model/dialogs/database/icons.h"
#include "model/dialogs/database/texts.h"
#include "model/points/CSvPnts.h"
#include "model/staking/StakingListTY.h"
#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using Kind = PointCriteria::Kind;

/// Lasts until the program ends.
struct LastSearch {
    PointCriteria criteria;
    std::size_t page = 0;
    // Set by a search that had matches; it makes the next DoModal offer to clear the criteria.
    bool hadResults = false;
};

LastSearch& lastSearch()
{
    static LastSearch search;
    return search;
}

// Gives a reference, so a form row can be tied to the field itself. An axis other than North or
// East means elev.
double& component(Coord3& position, Axis axis)
{
    return axis == Axis::North ? position.north : axis == Axis::East ? position.east : position.elev;
}

} // namespace

const PointCriteria& CFindDlg::lastCriteria()
{
    return lastSearch().criteria;
}

// m_criteria refers to the static record, not to a copy. ShowPage comes last, since it indexes
// buttons and pages together; both must be added in the same order.
CFindDlg::CFindDlg(Purpose purpose)
    : CZVDialog(Text::FindPointsTitle, "find_points.htm"), m_purpose(purpose),
      m_criteria(lastSearch().criteria)
{
    SetOkButton(Text::FindPointsButton, Icon::PointsFind);
    addPageButtons();
    addNamePage();
    addCoordinatePage();
    addCodePage();
    ShowPage();
}

void CFindDlg::addPageButtons()
{
    auto* row = addContent<ButtonRow>();
    for (const TextId caption : {Text::FindPageName, Text::FindPageCoordinates, Text::FindPageCode}) {
        // The capture is evaluated before push_back grows the list, so the buttons get pages 0, 1
        // and 2.
        m_pageButtons.push_back(row->add(caption, {}, [this, page = m_pageButtons.size()] {
            lastSearch().page = page;
            ShowPage();
        }));
    }
}

void CFindDlg::addNamePage()
{
    Form* page = m_pages.emplace_back(addContent<Form>());
    Form::Choices<Kind> kinds{{Text::FindByNameRange, Kind::NameRange},
                              {Text::FindByDistance, Kind::WithinDistance}};
    if (m_purpose == Purpose::AddToStakingList)
        kinds.push_back({Text::FindByPicking, Kind::PickOnMap});
    page->addChoice(Text::FindBy, m_criteria.kind, kinds);

    CEditEx* range = page->addText(Text::FindNameRange, m_criteria.nameRange);
    range->setPlaceholderText(CLoadStr(Text::FindNameRangeExample));
    CEditEx* from = page->addText(Text::FindFromPoint, m_criteria.fromPoint);
    ValueField* distance = page->addLength(Text::FindDistance, m_criteria.distance)->setOptional();
    page->onChange([=, this] {
        page->setRowEnabled(range, m_criteria.kind == Kind::NameRange);
        page->setRowEnabled(from, m_criteria.kind == Kind::WithinDistance);
        page->setRowEnabled(distance, m_criteria.kind == Kind::WithinDistance);
    });
}

void CFindDlg::addCoordinatePage()
{
    Form* page = m_pages.emplace_back(addContent<Form>());
    page->setTwoColumns();
    // Labels go by display position, limits by axis: if East is shown first, label 0 heads the
    // rows for minimum.east and maximum.east.
    for (int position = 0; const Axis axis : GetUtility().axes()) {
        const QString label = GetUtility().GetCoordLabel(position++);
        page->addLength(CLoadStr(Text::FindMinimum).arg(label), component(m_criteria.minimum, axis))
            ->setOptional();
        page->addLength(CLoadStr(Text::FindMaximum).arg(label), component(m_criteria.maximum, axis))
            ->setOptional();
    }
}

void CFindDlg::addCodePage()
{
    Form* page = m_pages.emplace_back(addContent<Form>());
    page->addText(Text::FindCodeText, m_criteria.code);
    page->addCheck(Text::FindMatchCase, m_criteria.matchCase);
    page->addCheck(Text::FindWholeCode, m_criteria.wholeCode);
}

void CFindDlg::ShowPage()
{
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        m_pageButtons[page]->SetCheck(page == lastSearch().page);
        m_pages[page]->setVisible(page == lastSearch().page);
    }
}

DialogResult CFindDlg::DoModal()
{
    if (lastSearch().hadResults && askYesNo(Text::FindClearQuestion))
        m_criteria = {};
    // Must follow the clearing above, which resets the kind too. SelectRows does not offer
    // PickOnMap, so that kind must not carry over from a staking search.
    m_criteria.kind = m_purpose == Purpose::SelectRows ? Kind::NameRange : Kind::PickOnMap;
    for (Form* page : m_pages)
        page->refresh();

    const DialogResult result = CZVDialog::DoModal();
    if (result == DialogResult::Ok && !picksOnMap())
        showMessage(CLoadStr(Text::FindResultCount).arg(m_matches.size()));
    return result;
}

void CFindDlg::OnOK()
{
    if (picksOnMap())
        return CZVDialog::OnOK();

    const Result<QStringList> found = findPoints(CSvPnts::instance().pointSet(), m_criteria);
    // A failed search leaves the dialog open and the earlier matches as they were.
    if (!succeeded(found.status()))
        return;
    m_matches = *found;
    if (m_purpose == Purpose::AddToStakingList) {
        const PointBatch batch;
        // Only names that AddPoint accepts count as matches: of 5 found, with 2 refused, 3 remain.
        m_matches.clear();
        for (const QString& name : *found) {
            if (StakingListTY::instance().AddPoint(name))
                m_matches << name;
        }
    }
    // The dialog stays open here, also when points were found but the staking list took none.
    if (m_matches.isEmpty())
        return showMessage(CLoadStr(Text::FindResultCount).arg(0));
    lastSearch().hadResults = true;
    CZVDialog::OnOK();
}

void CFindDlg::OnCancel()
{
    // Without a name range, the next opening does not ask about clearing; the other criteria stay.
    if (m_criteria.nameRange.isEmpty())
        lastSearch().hadResults = false;
    CZVDialog::OnCancel();
}
