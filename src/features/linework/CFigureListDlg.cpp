#include "features/linework/CFigureListDlg.h"

#include "features/gis/CFeatureDB.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/linework/CDlgNewFig.h"
#include "features/linework/CFigures.h"
#include "features/linework/CLineCmdBar.h"
#include "features/linework/FigureTexts.h"
#include "features/linework/icons.h"
#include "features/linework/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace {

enum Column { IndexColumn, OpenColumn, CodeColumn, PointsColumn, ClosedColumn };

QString yesNo(bool yes)
{
    return CLoadStr(yes ? Text::Yes : Text::No);
}

QString codeColumnText(const FigInfo& figure)
{
    const QString code = figureCodeText(figure);
    return figure.name.isEmpty() || figure.name == code ? code : code + u' ' + figure.name;
}

} // namespace

CFigureListDlg::CFigureListDlg(CFigures& figures)
    : CZVDialog(Text::FigureListTitle, "Figure_List.htm"), m_figures(figures)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::FigureGisAttributes, Icon::Edit);
    SetExtraButtonTip(Text::FigureGisAttributesTip);

    auto* buttons = addContent<ButtonRow>();
    m_openOnly = buttons->add(Text::FigureOpenOnly, Icon::FigureOpenOnly, [this] { toggleOpenOnly(); });
    m_openOnly->setCheckable(true);
    buttons->add(Text::FigureEndOrReopen, Icon::FigureEndOrReopen, [this] { endOrReopen(); });
    buttons->add(Text::FigureNew, Icon::Add, [this] { newFigure(); });
    buttons->add(Text::FigureClose, Icon::FigureClose, [this] { closeFigure(); });
    buttons->add(Text::Delete, Icon::Delete, [this] { deleteFigure(); });

    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::FigureColumnIndex, Text::FigureColumnOpen, Text::FigureColumnCode,
                        Text::FigureColumnPoints, Text::FigureColumnClosed});
    m_grid->alignRight({IndexColumn, PointsColumn});
    m_grid->setPlaceholder(Text::FigureListEmpty);
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this] { OnOK(); });
}

void CFigureListDlg::OnInitDialog()
{
    extraButton().setEnabled(CFeatureDB::find() != nullptr);
    m_openOnly->SetCheck(!m_showAll);
    FillList(true);
}

void CFigureListDlg::FillList(bool select)
{
    m_grid->DeleteNonFixedRows();
    for (const FigInfo* figure : m_figures.figures()) {
        if (!m_showAll && figure->ended)
            continue;
        m_grid->InsertRow({QString::number(figure->codeIndex), yesNo(!figure->ended), codeColumnText(*figure),
                           QString::number(figure->nodes.size()), yesNo(figure->closed)},
                          figure->number);
    }
    // As text, so 10 comes before 2.
    m_grid->SortItems(IndexColumn, Qt::AscendingOrder,
                      [](const QString& a, const QString& b) { return QString::compare(a, b); });
    if (select)
        m_grid->setSelectedRow(m_grid->findRow(figureToPreselect()));
}

int CFigureListDlg::figureToPreselect() const
{
    if (const CGroupCodeEngine* groups = CGroupCodeEngine::find(); groups && groups->isActive())
        return groups->GetCurrentFigureNumber();
    return m_figures.currentNode().figure;
}

int CFigureListDlg::selectedFigure() const
{
    const int row = m_grid->selectedRow();
    return row == CGridCtrl::kNoRow ? 0 : m_grid->GetItemData(row).toInt();
}

void CFigureListDlg::toggleOpenOnly()
{
    m_showAll = !m_openOnly->GetCheck();
    FillList(false);
}

void CFigureListDlg::leaveLineModeFor(int number)
{
    const FigInfo* active = m_figures.activeFigure();
    if (active && active->number == number)
        CTYBaseApp::instance().SetLineMode(FigureLineMode::None);
}

void CFigureListDlg::endOrReopen()
{
    const FigInfo* figure = m_figures.FindFigure(selectedFigure());
    if (!figure)
        return;
    const int number = figure->number;
    const bool ending = !figure->ended;
    m_figures.SetFigureOpen(number, !ending);
    if (ending)
        leaveLineModeFor(number);
    FillList(false);
    m_grid->setSelectedRow(m_grid->findRow(number));
}

void CFigureListDlg::newFigure()
{
    CDlgNewFig dialog(m_figures);
    if (!dialog.confirmed())
        return;
    FigInfo figure{.code = dialog.code(), .name = dialog.name()};
    if (const int number = m_figures.AddFigure(std::move(figure))) {
        m_figures.SetActiveFigure(number);
        FillList(false);
        m_grid->setSelectedRow(m_grid->findRow(number));
    }
}

void CFigureListDlg::closeFigure()
{
    const int number = selectedFigure();
    if (!m_figures.FindFigure(number))
        return;
    // A figure too short to close stays open, as the message says.
    if (!m_figures.CloseFigure(number))
        return;
    leaveLineModeFor(number);
    redrawMap();
    FillList(false);
    m_grid->setSelectedRow(m_grid->findRow(number));
}

void CFigureListDlg::deleteFigure()
{
    const int number = selectedFigure();
    if (!m_figures.FindFigure(number) || !m_figures.DeleteFigureWithPrompt(number))
        return;
    if (const CTYBaseMainFrame* frame = CTYBaseMainFrame::find()) {
        if (auto* bar = frame->findStrip<CLineCmdBar>())
            bar->ForgetFigure(number);
    }
    FillList(false);
}

void CFigureListDlg::OnExtra()
{
    const FigInfo* figure = m_figures.FindFigure(selectedFigure());
    CFeatureDB* gis = CFeatureDB::find();
    if (!figure || !gis)
        return;
    const QString key = QString::number(figure->number);
    int feature = CFeatureDB::kNoFeature;
    if (gis->EditAttributes(true, FeatureList::Figures, key, figure->name, feature))
        gis->SaveAttributes(key, FeatureList::Figures);
}

void CFigureListDlg::OnOK()
{
    m_chosen = selectedFigure();
    CZVDialog::OnOK();
}
