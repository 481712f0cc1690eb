/*
 * Lets the user choose a feature type for one point or figure and fill in its attributes in a
 * grid. The grid is a working copy: FillAttributeGrid writes it from the feature in the database
 * object, and OnOK reads it back through takeRow, row by row. Grid row i stands for attribute i
 * throughout, so rows must not be sorted or left out. The table files are not touched here; the
 * caller picks up the chosen feature and stores it later.
 */
#include "features/gis/CFeatureDlg.h"

#include "features/gis/CFeatureDB.h"
#include "features/gis/icons.h"
#include "features/gis/texts.h"
#include "platform/base/NumberText.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

namespace {

// The order matches the headings given to setColumns.
enum Column { NameColumn, ValueColumn };

// A fixed attribute shows that it is fixed, whatever its kind.
IconId iconOf(const GisAttribute& attribute)
{
    if (attribute.entry == GisAttribute::Entry::Fixed)
        return Icon::GisFixed;
    switch (attribute.kind) {
    case GisAttribute::Kind::Numeric: return Icon::GisNumeric;
    case GisAttribute::Kind::List: return Icon::GisList;
    case GisAttribute::Kind::YesNo: return Icon::GisYesNo;
    case GisAttribute::Kind::Text: break;
    }
    return Icon::GisText;
}

// The first entry marked as default wins; without one the cell stays empty.
QString defaultEntry(const GisAttribute& attribute)
{
    for (const GisAttribute::ListEntry& item : attribute.entries) {
        if (item.isDefault)
            return item.text;
    }
    return {};
}

} // namespace

CFeatureDlg::CFeatureDlg(CFeatureDB& database, FeatureList list, const QString& title, int feature,
                         bool recordFound, const QString& preselectName)
    : CZVDialog(title, "GisAttributes.htm"), m_database(database), m_list(list), m_initial(feature),
      m_preselect(preselectName), m_chosen(CFeatureDB::kNoFeature)
{
    // A valid feature has its values shown from the start. Its name is also kept in m_recordName
    // if they came from a stored record, so they still count as known after m_shownName has moved
    // on to another feature.
    if (const GisFeature* given = database.GetFeature(feature, list)) {
        m_shownName = given->name;
        if (recordFound)
            m_recordName = given->name;
    }
    m_combo = form().addRow(Text::GisFeatureLabel, new CComboEx);
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::GisColumnAttribute, Text::GisColumnValue});
    auto* buttons = addContent<ButtonRow>();
    buttons->add(Text::GisDefaults, Icon::GisDefaults, [this] { OnDefaults(); });
    buttons->add(Text::GisValues, Icon::GisValues, [this] { OnShowValues(); });
    connect(m_combo, &CComboEx::chosen, this, &CFeatureDlg::OnFeatureChanged);
}

void CFeatureDlg::OnInitDialog()
{
    m_combo->clear();
    m_combo->AddItem(Text::GisNoFeature, CFeatureDB::kNoFeature);
    const std::vector<GisFeature>& all = m_database.features(m_list);
    for (int i = 0; i < int(all.size()); ++i) {
        // A feature without a table could not be stored, so it is not offered. Each item carries
        // its index in the full list, not its place in the box: if feature 0 has no table, the
        // first feature offered carries 1.
        if (!all[i].tableName.isEmpty())
            m_combo->AddItem(all[i].name, i);
    }
    // The feature handed in goes before the one suggested by name. A suggestion does not set
    // m_shownName, so its values appear as not set until the user asks for them.
    const int preselected =
        m_database.GetFeature(m_initial, m_list) ? m_initial : m_database.indexOf(m_preselect, m_list);
    m_combo->SelectItemDataOrFirst(preselected);
    FillAttributeGrid();
}

// Null while the item for no feature is selected, because its data, kNoFeature, is out of range.
GisFeature* CFeatureDlg::currentFeature() const
{
    return m_database.GetFeature(m_combo->GetSelItemData(), m_list);
}

// Tells whether the feature's values may be shown as real ones. If not, the grid says that they
// are not set, so that values left from another point or figure are not accepted unnoticed.
bool CFeatureDlg::valuesShown(const GisFeature& feature) const
{
    return feature.name == m_recordName || feature.name == m_shownName;
}

void CFeatureDlg::FillAttributeGrid()
{
    // Rows of the previous feature go first, so choosing no feature leaves an empty grid.
    m_grid->DeleteNonFixedRows();
    const GisFeature* feature = currentFeature();
    if (!feature)
        return;
    const QString notSet = CLoadStr(Text::GisNotSet);
    const bool shown = valuesShown(*feature);
    for (const GisAttribute& attribute : feature->attributes) {
        const bool fixed = attribute.entry == GisAttribute::Entry::Fixed;
        const int row = m_grid->InsertRow({attribute.name, {}});
        m_grid->SetItemImage(row, NameColumn, iconOf(attribute));
        switch (attribute.kind) {
        case GisAttribute::Kind::Numeric:
            // A fixed attribute shows its default, even while the other values count as not set.
            m_grid->SetItemText(
                row, ValueColumn,
                shown || fixed
                    ? formatFixed(fixed ? attribute.defaultNumber : attribute.number, attribute.decimals)
                    : notSet);
            break;
        case GisAttribute::Kind::Text:
            m_grid->SetItemText(row, ValueColumn,
                                shown || fixed ? (fixed ? attribute.defaultText : attribute.text) : notSet);
            break;
        case GisAttribute::Kind::List: {
            QStringList choices;
            // The text for a value not set is offered only while it applies; once values are
            // shown, the user can pick real entries only.
            if (!shown && !fixed)
                choices << notSet;
            for (const GisAttribute::ListEntry& item : attribute.entries)
                choices << item.text;
            // One tap opens the list of entries, as a tap opens any other cell; a fixed entry offers none.
            if (!fixed)
                m_grid->setCellChoices(row, ValueColumn, choices);
            m_grid->SetItemText(row, ValueColumn,
                                fixed   ? defaultEntry(attribute)
                                : shown ? attribute.selectedEntry()
                                        : notSet);
            break;
        }
        case GisAttribute::Kind::YesNo:
            // A check has no third state, so the feature's present value appears even when the
            // other cells say not set.
            m_grid->SetCheck(row, ValueColumn, fixed ? attribute.defaultYes : attribute.yes);
            break;
        }
        // A check cell toggles by a tap unless it is fixed.
        m_grid->setCellEditable(row, ValueColumn, !fixed && attribute.kind != GisAttribute::Kind::List);
    }
}

// Puts the defaults into the feature itself, not just the grid, so values held there before are
// overwritten at once, even if the dialog is later cancelled.
void CFeatureDlg::OnFeatureChanged()
{
    GisFeature* feature = currentFeature();
    if (feature)
        m_database.ResetToDefaults(*feature);
    m_shownName = feature ? feature->name : QString();
    FillAttributeGrid();
}

void CFeatureDlg::OnDefaults()
{
    OnFeatureChanged();
}

// Shows the values the feature already holds, without resetting them. This lets the user take over
// what was last entered for another point or figure of the same type.
void CFeatureDlg::OnShowValues()
{
    const GisFeature* feature = currentFeature();
    m_shownName = feature ? feature->name : QString();
    FillAttributeGrid();
}

// Checks one row and puts its value into the attribute. A refused row shows the reason, is
// selected for correction and leaves its attribute unchanged.
bool CFeatureDlg::takeRow(int row, GisAttribute& attribute)
{
    const QString text = m_grid->GetItemText(row, ValueColumn).trimmed();
    const auto refuseRow = [&](const QString& message) {
        Prompt::message(attribute.name, message);
        m_grid->setSelectedRow(row);
        m_grid->setFocus();
        return false;
    };
    // The text for a value not set is refused for optional attributes too; an empty cell is
    // refused here only if the attribute is required.
    const bool unset = text == CLoadStr(Text::GisNotSet) ||
                       (text.isEmpty() && attribute.entry == GisAttribute::Entry::Required);
    // A check cell is read by its state, so its text does not matter.
    if (attribute.kind != GisAttribute::Kind::YesNo && unset)
        return refuseRow(CLoadStr(Text::GisValueRequired));

    switch (attribute.kind) {
    case GisAttribute::Kind::Numeric: {
        const std::optional<double> value = parseDouble(text);
        if (!value)
            return refuseRow(CLoadStr(Text::GisNotANumber));
        // Both limits are themselves allowed: with a range of 0 to 10, 10 passes and 10.5 is
        // refused.
        if (*value < attribute.minimum)
            return refuseRow(
                CLoadStr(Text::GisBelowMinimum).arg(formatFixed(attribute.minimum, attribute.decimals)));
        if (*value > attribute.maximum)
            return refuseRow(
                CLoadStr(Text::GisAboveMaximum).arg(formatFixed(attribute.maximum, attribute.decimals)));
        attribute.number = *value;
        break;
    }
    case GisAttribute::Kind::Text:
        // The limit counts characters, while the table column may count bytes, so a text accepted
        // here can still fail to fit when it is stored.
        if (text.size() > attribute.maxLength)
            return refuseRow(CLoadStr(Text::GisTooLong).arg(attribute.maxLength));
        attribute.text = text;
        break;
    case GisAttribute::Kind::List: attribute.selectEntry(text); break;
    case GisAttribute::Kind::YesNo:
        attribute.yes = attribute.entry == GisAttribute::Entry::Fixed ? attribute.defaultYes
                                                                      : m_grid->GetCheck(row, ValueColumn);
        break;
    }
    return true;
}

void CFeatureDlg::OnOK()
{
    // A cell still being edited must hand its text to the grid before the rows are read, or the
    // old value would be taken.
    m_grid->commitEditor();
    if (GisFeature* feature = currentFeature()) {
        for (int row = 0; row < int(feature->attributes.size()); ++row) {
            // The first refused row ends the attempt and keeps the dialog open, with m_chosen
            // unchanged.
            if (!takeRow(row, feature->attributes[row]))
                return;
        }
    }
    // Set only after every row has passed, and before the base class ends the dialog.
    m_chosen = m_combo->GetSelItemData();
    CZVDialog::OnOK();
}
