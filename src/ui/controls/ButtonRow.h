#pragma once

#include "ui/controls/CBtn.h"

/// Buttons of equal width side by side. Where they do not fit, they go on in further rows.
class ButtonRow : public QWidget {
    Q_OBJECT

public:
    /// `align` is given to the buttons that add creates.
    explicit ButtonRow(CBtn::Align align = CBtn::Align::Centre, QWidget* parent = nullptr);

    CBtn* add(const Caption& caption, IconId icon, std::function<void()> action = {});
    /// A button that shows only its icon; `name` is its tool tip.
    CBtn* addIcon(const Caption& name, IconId icon, std::function<void()> action = {});
    /// Any other control, as wide as a button.
    void addWidget(QWidget* widget);

private:
    CBtn::Align m_align;
};
