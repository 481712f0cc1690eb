/*
 * Edits a copy of one code's style and hands it back to the library on request. RunForRow copies
 * the row into m_style and runs the dialog, so Cancel leaves the row as it was; after OK the
 * caller passes the row to ApplyToRow to write the values. Symbol and colours are chosen on
 * picture pages whose result goes into m_style, while the layer is read from its box at OK. OnOK
 * and ApplyToRow share Validate, so a style the dialog refuses is not written either.
 */
#include "features/automap/CDlgAutomapAttr.h"

#include "features/automap/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "platform/base/NumberText.h"
#include "platform/scene/MarkerSymbol.h"
#include "ui/colours/ColourGrid.h"
#include "ui/colours/ColourPalette.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/texts.h"
#include "ui/theme/CHiDpi.h"

#include <QListWidget>
#include <QPainter>

namespace {

constexpr int kSymbolIconSize = 40;
constexpr int kLargestIndex = 255;

QIcon symbolIcon(int symbol)
{
    const int side = CHiDpi::ScaleX(kSymbolIconSize);
    QPixmap picture(side, side);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred and at 60% of the side, which leaves a white margin: a side of 40 pixels holds a
    // symbol of 24.
    paintMarkerSymbol(painter, markerSymbolFromIndex(symbol), QPointF(side / 2.0, side / 2.0), side * 0.6,
                      Qt::black);
    return QIcon(picture);
}

// An index outside the palette gets the swatch of colour 0, so an odd value from the library can
// still be shown; the button text beside it keeps the real number.
QIcon colourIcon(int index)
{
    return ColourPalette::swatch(
        ColourPalette::colour(index >= 0 && index < ColourPalette::kSize ? index : 0));
}

/// A page that shows a list of pictures and ends as soon as one is tapped.
class PickerPage : public CZVDialog {
public:
    // A tap is itself the confirmation, hence no OK button. The answer is the list's current row,
    // so chosen() has to be read while the page and its list still exist.
    PickerPage(const Caption& title, QListWidget* list) : CZVDialog(title), m_list(list)
    {
        SetButtonLayout(ButtonLayout::CancelOnly);
        SetCancelButton(Text::CancelEdit);
        appendContent(list);
        connect(list, &QListWidget::itemClicked, this, [this] { EndDialog(DialogResult::Ok); });
    }
    [[nodiscard]] int chosen() const { return m_list->currentRow(); }

private:
    QListWidget* m_list;
};

} // namespace

CDlgAutomapAttr::CDlgAutomapAttr() : CZVDialog(Text::CodeStyleTitle, "automap_style.htm")
{
    SetCancelButton(Text::CancelEdit);
    form().addText(Text::CodeStyleDescription, m_style.description);
    m_symbol = form().addRow(Text::CodeStyleSymbol, new CBtn);
    m_symbol->onTap([this] { pickSymbol(); });
    form().addNumber(Text::CodeStyleSize, m_style.size, 2);
    m_symbolColour = form().addRow(Text::CodeStyleSymbolColour, new CBtn);
    m_symbolColour->onTap([this] { pickColour(m_style.symbolColour, Text::CodeStyleSymbolColour); });
    m_lineColour = form().addRow(Text::CodeStyleLineColour, new CBtn);
    m_lineColour->onTap([this] { pickColour(m_style.lineColour, Text::CodeStyleLineColour); });
    m_layer = form().addRow(Text::CodeStyleLayer, new CComboEx);
    m_layer->setEditable(true);
    form().addCheck(Text::CodeStyleConnect, m_style.connect);
    form().addCheck(Text::CodeStyleExcluded, m_style.excluded);
}

bool CDlgAutomapAttr::RunForRow(const AutomapObjectTY& row)
{
    const FeatureControl& feature = row.feature();
    // Designated initialisers have to follow the order in which Style declares its members, so a
    // member moved there has to be moved here.
    m_style = {.description = feature.description,
               .size = feature.markerSize,
               .layer = feature.lineLayer,
               .connect = feature.connect,
               .excluded = feature.excludedFromSurface,
               .symbol = feature.markerSymbol,
               .symbolColour = feature.markerColour,
               .lineColour = feature.lineColour};
    m_rowName = feature.code;
    return confirmed();
}

void CDlgAutomapAttr::OnInitDialog()
{
    SetTitle(CLoadStr(Text::CodeStyleTitle).arg(m_rowName));
    RefreshView();
}

void CDlgAutomapAttr::RefreshView()
{
    m_symbol->setPicture(symbolIcon(m_style.symbol));
    m_symbol->setText(QString::number(m_style.symbol));
    m_symbolColour->setPicture(colourIcon(m_style.symbolColour));
    m_symbolColour->setText(QString::number(m_style.symbolColour));
    m_lineColour->setPicture(colourIcon(m_style.lineColour));
    m_lineColour->setText(QString::number(m_style.lineColour));

    QStringList layers;
    if (const AutomapCollectionTY* library = AutomapCollectionTY::find()) {
        for (const AutomapObjectTY& other : library->rows()) {
            if (!layers.contains(other.feature().lineLayer))
                layers << other.feature().lineLayer;
        }
    }
    m_layer->clear();
    m_layer->addItems(layers);
    m_layer->setCurrentText(m_style.layer);
    form().refresh();
}

void CDlgAutomapAttr::pickSymbol()
{
    auto* list = new QListWidget;
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(CHiDpi::ScaleX(kSymbolIconSize), CHiDpi::ScaleX(kSymbolIconSize)));
    list->setResizeMode(QListView::Adjust);
    for (int symbol = 0; symbol < kCodeSymbolCount; ++symbol)
        list->addItem(new QListWidgetItem(symbolIcon(symbol), QString::number(symbol)));
    list->setCurrentRow(m_style.symbol);
    PickerPage picker(Text::CodeStyleSymbol, list);
    if (picker.confirmed() && picker.chosen() >= 0)
        m_style.symbol = picker.chosen();
    RefreshView();
}

// The colour parameter refers to a member of m_style, so a choice is stored at once. The row of
// the grid is taken as the colour index, which holds only while the grid lists the palette in
// index order from 0.
void CDlgAutomapAttr::pickColour(int& colour, TextId caption)
{
    auto* grid = new ColourGrid;
    grid->setColourIndex(colour);
    PickerPage picker(caption, grid);
    if (picker.confirmed() && picker.chosen() >= 0)
        colour = picker.chosen();
    RefreshView();
}

// Returns the text for the first rule broken, in the order size, symbol, symbol colour, line
// colour, comma; an empty result means the style is accepted. Both ends of the size range are
// allowed.
std::optional<TextId> CDlgAutomapAttr::Validate(const Style& style)
{
    if (style.size < 0 || style.size > AutomapObjectTY::kLargestMarkerSize)
        return Text::CodeStyleBadSize;
    if (style.symbol < 0 || style.symbol >= kCodeSymbolCount)
        return Text::CodeStyleBadSymbol;
    if (style.symbolColour < 0 || style.symbolColour > kLargestIndex)
        return Text::CodeStyleBadSymbolColour;
    if (style.lineColour < 0 || style.lineColour > kLargestIndex)
        return Text::CodeStyleBadLineColour;
    if (style.description.contains(u',') || style.layer.contains(u','))
        return Text::CodeStyleComma;
    return std::nullopt;
}

void CDlgAutomapAttr::OnOK()
{
    m_style.layer = m_layer->currentText().trimmed();
    // Rounded before the check, so the size validated is the size stored: 9.99 becomes about
    // 9.9899998.
    m_style.size = double(float(m_style.size)); // the library keeps it to single precision
    // A refused style returns before the base OnOK, which keeps the dialog open for a correction.
    if (const std::optional<TextId> refused = Validate(m_style)) {
        CPrompt prompt(Text::CodeStyleRefusedTitle);
        prompt.ShowMessage(*refused);
        return;
    }
    CZVDialog::OnOK();
}

bool CDlgAutomapAttr::ApplyToRow(AutomapObjectTY& row) const
{
    if (Validate(m_style))
        return false;
    // The setters run in this order, and the first to return false ends the chain. An empty layer
    // is written as 0, the name of the default layer in CAD drawings.
    return row.SetDescription(m_style.description) && row.SetMarkerSize(m_style.size) &&
           row.SetLineLayer(m_style.layer.isEmpty() ? u"0"_s : m_style.layer) &&
           row.SetConnect(m_style.connect) && row.SetSurfaceExclusion(m_style.excluded) &&
           row.SetMarkerSymbol(m_style.symbol) && row.SetMarkerColour(m_style.symbolColour) &&
           row.SetLineColour(m_style.lineColour);
}
