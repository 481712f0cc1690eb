/*
 * Offers the points that have a geodetic position and returns the name of one. choose runs the
 * dialog, OnInitDialog fills the grid and selects the proposed point, and OnOK puts the selected
 * name into m_chosen, which choose then reads.
 */
#include "view/strips/CSeedPointDlg.h"

#include "model/dialogs/database/PointGridSource.h"
#include "model/dialogs/database/texts.h"
#include "platform/base/CPntNames.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "view/strips/texts.h"

#include <algorithm>

CSeedPointDlg::CSeedPointDlg(const QString& proposed)
    : CZVDialog(Text::PointToolSeedChooser, "Seed_Position.htm"), m_proposed(proposed),
      m_grid(addContent<CGridCtrl>()), m_source(std::make_unique<PointGridSource>(*m_grid))
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::PointDatabaseSelect);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this] { UpdateButtons(); });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this] { OnOK(); });
}

// Defined here because destroying the unique_ptr needs the complete PointGridSource, which the
// header only declares.
CSeedPointDlg::~CSeedPointDlg() = default;

std::optional<QString> CSeedPointDlg::choose(const QString& proposed)
{
    CSeedPointDlg chooser(proposed);
    if (!chooser.confirmed() || chooser.chosenPoint().isEmpty())
        return std::nullopt;
    return chooser.chosenPoint();
}

void CSeedPointDlg::OnInitDialog()
{
    // Cleared at each start, so that a cancelled dialog yields an empty name.
    m_chosen.clear();
    QStringList names;
    if (const PointStoreBase* store = PointStoreBase::find())
        for (const CgPoint* point : store->points())
            if (point->HasGeodetic())
                names << point->name;
    // In the order of their numbers, 9 before 10; a tap on a heading sorts as in the point database.
    std::ranges::stable_sort(
        names, [](const QString& a, const QString& b) { return CPntNames::CompareNames(a, b) < 0; });
    m_source->InitGrid(pointChoiceColumns(true), names, false);
    m_source->select({m_proposed});
    UpdateButtons();
    m_grid->setFocus();
}

void CSeedPointDlg::UpdateButtons()
{
    okButton().setEnabled(m_source->selectedNames().size() == 1);
}

void CSeedPointDlg::OnOK()
{
    const QStringList names = m_source->selectedNames();
    // A double tap reaches this without going through the OK button, so the rule of exactly one
    // selected point is checked here as well.
    if (names.size() != 1)
        return;
    m_chosen = names.front();
    CZVDialog::OnOK();
}
