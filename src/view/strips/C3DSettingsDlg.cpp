/*
 * Edits the reference grids with a live preview. The horizontal extent is edited in m_edited and
 * copied to m_grids at each change, while the vertical height and the check boxes are bound to
 * m_grids directly. m_saved holds the extent from before the dialog for Cancel.
 */
#include "view/strips/C3DSettingsDlg.h"

#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"
#include "view/strips/MapGrids.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

C3DSettingsDlg::C3DSettingsDlg(MapGrids& grids)
    : CZVDialog(Text::GridSettingsTitle, "Map_Grid_Settings.htm"), m_grids(grids), m_saved(grids.horizontal())
{
    // An undefined origin means the extent was never set. The defaults must be in place before
    // m_edited is copied, or the fields would start without values.
    if (!defined(m_grids.horizontal().originX))
        m_grids.SetHorizontalDefaults();
    m_edited = m_grids.horizontal();

    Form& form = this->form();
    form.setTwoColumns();
    form.addGroup(Text::GridHorizontal);
    form.addLength(Text::GridOriginX, m_edited.originX);
    form.addLength(Text::GridOriginY, m_edited.originY);
    form.addLength(Text::GridOriginZ, m_edited.originZ);
    form.startLine();
    form.addLength(Text::GridLengthX, m_edited.lengthX);
    form.addLength(Text::GridLengthY, m_edited.lengthY);
    form.addLength(Text::GridIntervalX, m_edited.intervalX);
    form.addLength(Text::GridIntervalY, m_edited.intervalY);
    form.addCheck(Text::GridHorizontalFaces, m_grids.horizontalFaces);
    ButtonRow* buttons = form.addButtons();
    buttons->add(Text::GridPickOrigin, Icon::GridPickOrigin, [this] { EndDialog(DialogResult::Other); });
    buttons->add(Text::GridDefaults, Icon::GridDefaults, [this] {
        m_grids.SetHorizontalDefaults();
        // The copy must be refreshed before OnFieldsChanged(), which writes m_edited back and
        // would otherwise undo the defaults.
        m_edited = m_grids.horizontal();
        this->form().refresh();
        OnFieldsChanged();
    });
    form.addGroup(Text::GridVertical);
    form.addLength(Text::GridVerticalHeight, m_grids.verticalHeight);
    form.addCheck(Text::GridVerticalFaces, m_grids.verticalFaces);
    form.addCheck(Text::GridVerticalEdges, m_grids.verticalEdges);
    form.onChange([this] { OnFieldsChanged(); });
}

void C3DSettingsDlg::OnFieldsChanged()
{
    m_grids.horizontal() = m_edited;
    m_grids.ApplyVisibility();
    if (m_grids.isHorizontalShown())
        m_grids.ShowHorizontal(true);
    if (m_grids.isVerticalShown())
        m_grids.ShowVertical(true);
}

void C3DSettingsDlg::OnOK()
{
    OnFieldsChanged();
    CZVDialog::OnOK();
}

void C3DSettingsDlg::OnCancel()
{
    m_grids.horizontal() = m_saved;
    // Passing the current visibility redraws a shown grid with the restored extent and keeps a
    // hidden one hidden.
    m_grids.ShowHorizontal(m_grids.isHorizontalShown());
    CZVDialog::OnCancel();
}
