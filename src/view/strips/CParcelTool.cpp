/*
 * Shows one parcel by its three keys and acts on it. Begin fills the text, sets the buttons and
 * draws the outline in a sketch of its own; storing and staking look the parcel up again first.
 * Storing keeps the strip open, while staking, listing and cancelling go through leave, which
 * deletes the sketch and emits closeRequested.
 */
#include "view/strips/CParcelTool.h"

#include "model/landxml/ParcelTY.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "view/strips/CParcelsDlg.h"
#include "view/strips/ParcelCorners.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

namespace {

const QString kSketch = QStringLiteral("stakeline");

void deleteOutline()
{
    if (MapModelBase* model = MapModelBase::find())
        model->DeleteSketch(kSketch);
    redrawMap();
}

} // namespace

CParcelTool::CParcelTool()
{
    m_text = new CStaticEx({}, Theme::FontRole::Bold);
    m_text->setWordWrap(true);
    addRow().addWidget(m_text, 1);

    ButtonRow& buttons = addButtonRow();
    m_stake = buttons.add(Text::ParcelToolStake, Icon::PointToolStake, [this] { OnStake(); });
    m_store = buttons.add(Text::ParcelToolStore, Icon::MapStripStore, [this] { OnStore(); });
    m_store->SetTooltipText(Text::ParcelToolStoreTip);
    m_list = buttons.add(Text::ParcelToolList, Icon::PointToolList, [this] { OnList(); });
    m_close = buttons.add(Text::ParcelToolClose, Icon::PointToolClose, [this] { OnCancel(); });
    m_close->setCommitsField(false);
}

void CParcelTool::Begin(const QString& group, const QString& name, const QString& file)
{
    // The arguments may be these very members, as when OnStore calls Begin again; assigning a
    // QString to itself leaves it unchanged.
    m_group = group;
    m_name = name;
    m_file = file;
    const ParcelTY* parcel = findParcel(group, name, file);
    QString text =
        CLoadStr(Text::ParcelToolParcel) + (parcel && !parcel->desc.isEmpty() ? parcel->desc : name);
    if (parcel && !parcel->owner.isEmpty())
        text += CLoadStr(Text::ParcelToolOwner) + parcel->owner;
    m_text->setText(text);
    m_store->setEnabled(parcel && parcel->geometry);
    m_stake->setEnabled(CanStakeParcel(parcel));
    DrawParcel();
}

void CParcelTool::DrawParcel()
{
    MapModelBase* model = MapModelBase::find();
    const ParcelTY* parcel = findParcel(m_group, m_name, m_file);
    if (!model)
        return;
    // The sketch is reset even when the parcel is not found; nothing is then drawn into it.
    const SceneSegment sketch = model->ResetSketch(kSketch);
    if (parcel)
        parcel->draw(model->CreateStyledSubSegment(sketch, {.colour = CadColour::Blue, .weight = 2.0}));
    redrawMap();
}

void CParcelTool::OnStore()
{
    const ParcelTY* parcel = findParcel(m_group, m_name, m_file);
    // When the parcel is gone, Begin runs again with the same keys: the text falls back to the
    // name and Store is disabled.
    if (!parcel)
        return Begin(m_group, m_name, m_file);
    // The question has no Cancel: Yes stores the corners as points, No joins them as a line too.
    const bool pointsOnly = CPrompt(Text::ParcelToolStoreTitle).ShowYesNo(Text::ParcelToolStoreQuestion);
    StoreParcelCorners(*parcel, !pointsOnly);
}

void CParcelTool::OnStake()
{
    const ParcelTY* parcel = findParcel(m_group, m_name, m_file);
    if (!CanStakeParcel(parcel))
        return Begin(m_group, m_name, m_file);
    leave();
    StakeParcel(*parcel);
}

void CParcelTool::OnList()
{
    // The keys are copied before leave, whose signal runs whatever is connected to it, so the
    // dialog does not depend on the strip's members.
    const QString group = m_group;
    const QString name = m_name;
    const QString file = m_file;
    leave();
    CParcelsDlg(group, name, file).DoModal();
}

void CParcelTool::OnCancel()
{
    leave();
}

void CParcelTool::leave()
{
    deleteOutline();
    emit closeRequested();
}
