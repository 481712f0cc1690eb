#pragma once

#include "ui/Caption.h"

#include <QCheckBox>
#include <QRadioButton>

/// A check box or radio button whose caption wraps and whose whole row can be tapped.
template <class Button>
class WrappingButton : public Button {
public:
    explicit WrappingButton(const Caption& caption = {}, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& position) const override;
};

class CheckBox : public WrappingButton<QCheckBox> {
public:
    using WrappingButton::WrappingButton;
};

class RadioButton : public WrappingButton<QRadioButton> {
public:
    using WrappingButton::WrappingButton;
};
