/*
 * Stores a new point a given depth below a chosen project point, at the same plan position. The
 * chosen point and the depth stay in the members, and InitToolbar shows them again. Every change
 * of selection goes through updateButtons, which puts the point's name on the select button and
 * enables storing.
 */
#include "cogo/offset/CInvertTool.h"

#include "cogo/CogoPoints.h"
#include "cogo/offset/texts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"

#include <QHBoxLayout>

namespace {

// Decimals of the depth in the journal note: 1.5 is written as 1.500.
constexpr int kDepthDecimals = 3;

} // namespace

CInvertTool::CInvertTool()
{
    QHBoxLayout& row = addRow();
    m_depthField = new ValueField(Quantity::Length);
    addField(row, Text::InvertDepth, m_depthField);
    connect(m_depthField, &ValueField::valueEntered, this, [this](double value) {
        // An empty depth counts as 0, which gives the new point the elevation of the chosen one.
        m_depth = defined(value) ? value : 0.0;
        updateButtons();
    });
    ButtonRow& buttons = addButtonRow();
    m_select = buttons.add(Text::InvertSelect, Icon::PickOnMap, [this] { OnSelectPoint(); });
    m_store = buttons.add(Text::InvertStore, Icon::Ok, [this] { (void)StorePoint(); });
    buttons.add(Text::InvertClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
    setDefaultButton(m_store);
}

void CInvertTool::InitToolbar()
{
    // Looked up again by name, so that a point edited since the last showing brings its present
    // elevation.
    if (m_selected)
        m_selected = projectPoint(m_selected->name);
    m_depthField->setValue(m_depth);
    updateButtons();
}

void CInvertTool::updateButtons()
{
    m_select->setText(m_selected ? m_selected->name : CLoadStr(Text::InvertSelect));
    m_store->setEnabled(m_selected.has_value());
}

void CInvertTool::SetSelectedPoint(const std::optional<Pnt>& point)
{
    m_selected = point;
    updateButtons();
}

// Hands the choice over to the point selection strip, with the present point proposed. A result
// without a name leaves the earlier selection in place.
void CInvertTool::OnSelectPoint()
{
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::InvertPickPrompt),
         .proposed = m_selected ? m_selected->name : QString(),
         .done = [this](const std::optional<QString>& name) {
             if (name)
                 SetSelectedPoint(projectPoint(*name));
         }});
}

// Returns true only when the point was stored. The selection is kept, so the same point can serve
// for another depth.
bool CInvertTool::StorePoint()
{
    PointStoreBase* store = PointStoreBase::find();
    if (!m_selected || !store)
        return false;
    // No depth is taken from nothing.
    if (!defined(m_selected->elev)) {
        Prompt::message(Text::InvertTitle, CLoadStr(Text::InvertNoElevation).arg(m_selected->name));
        return false;
    }
    // Only the elevation changes: 100.250 with a depth of 1.500 gives 98.750, and a negative depth
    // gives a higher point.
    Pnt point = Pnt::at(Coord2(*m_selected), m_selected->elev - m_depth);
    if (!store->EditStorePoint(point, StoreFlag::Measured))
        return false;
    JournalBase& journal = JournalBase::instance();
    // The depth is made a string first so that one arg() call can fill all three markers, and a
    // percent sign in a point name isn't taken for one.
    journal.WriteNote(CLoadStr(Text::InvertNote)
                          .arg(m_selected->name, point.name, QString::number(m_depth, 'f', kDepthDecimals)));
    journal.WriteStorePoint(point);
    redrawMap();
    return true;
}

void CInvertTool::OnCancel()
{
    CTYBaseMainFrame::instance().CloseStrip(ToolbarMode::Invert, false);
}
