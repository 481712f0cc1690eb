#pragma once

#include <QProxyStyle>

/// What the style sheet cannot say: finger-sized check marks, radio dots and tree arrows, and no mnemonics.
class TouchStyle : public QProxyStyle {
public:
    TouchStyle();

    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const override;
    [[nodiscard]] int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* result) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
