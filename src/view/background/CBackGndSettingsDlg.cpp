/*
 * Lets the user view and change the settings of one drawing or image. The form works on copies
 * taken from the layer, which OnOK() writes back through BackgroundLayers, so leaving in another
 * way changes nothing. The layer's kind decides both the fields and the setter.
 */
#include "view/background/CBackGndSettingsDlg.h"

#include "platform/base/Strings.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/texts.h"

namespace {

QString cornerText(Coord2 corner)
{
    const CSurveyUtility& utility = GetUtility();
    return utility.FormatLength(corner.north) + u" N, "_s + utility.FormatLength(corner.east) + u" E"_s;
}

} // namespace

// The layer is held by reference and must exist until the dialog closes.
CBackGndSettingsDlg::CBackGndSettingsDlg(BackgroundLayers& layers, const BackgroundLayers::Layer& layer)
    : CZVDialog(layer.kind == BackgroundLayers::Kind::Image ? Text::ImageSettings : Text::DrawingSettings,
                "DXF_Layer_Manager.htm"),
      m_layers(layers), m_layer(layer), m_draw(layer.drawFlag), m_percent(layer.percent)
{
    form().addReadout(Text::ImageFile, layer.name());
    if (layer.kind == BackgroundLayers::Kind::Image) {
        form().addReadout(
            Text::ImageSize,
            CLoadStr(Text::ImageSizeValue).arg(layer.pixels.width()).arg(layer.pixels.height()));
        form().addReadout(Text::ImageUpperLeft, cornerText(layer.upperLeft));
        form().addReadout(Text::ImageLowerRight, cornerText(layer.lowerRight));
        form().addNumber(Text::ImagePercent, m_percent, 0, u"%"_s);
    } else {
        form().addCheck(Text::DrawingDrawFlag, m_draw);
    }
}

void CBackGndSettingsDlg::OnOK()
{
    // Tested before rounding, so 100.4 is refused although it would round to 100. Returning here
    // skips the base class and keeps the dialog open.
    if (m_layer.kind == BackgroundLayers::Kind::Image && (m_percent < 0 || m_percent > 100))
        return showMessage(Text::ImagePercentRange);
    // Halves round away from zero: 37.5 is stored as 38.
    if (m_layer.kind == BackgroundLayers::Kind::Image)
        m_layers.setPercent(m_layer, static_cast<int>(std::lround(m_percent)));
    else
        m_layers.setDrawFlag(m_layer, m_draw);
    CZVDialog::OnOK();
}
