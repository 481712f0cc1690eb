#pragma once

#include "platform/base/IconId.h"
#include "ui/Caption.h"

#include <QScrollArea>

class CBtn;

/// The panel of a chooser: large buttons in one centred column while they fit, else in two, which scroll
/// when they must.
class CMenu2Dlg : public QScrollArea {
    Q_OBJECT

public:
    explicit CMenu2Dlg(QWidget* parent = nullptr);

    CBtn* addButton(const Caption& text, IconId icon);
    [[nodiscard]] const QList<CBtn*>& buttons() const { return m_buttons; }
    /// With two columns, fills the left one first instead of going row by row.
    void setColumnOrder(bool leftColumnFirst);

    /// While one of the buttons has the focus, the arrow keys move it and Enter presses it. Down from the
    /// last row goes to `below`. Returns whether the key was used.
    bool handleKey(const QKeyEvent& key, QWidget& below);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] int rowPitch() const;
    /// The button at a place of the grid, counted in reading order.
    [[nodiscard]] CBtn* buttonAt(int position) const;
    [[nodiscard]] int neighbour(int position, int arrowKey) const;
    void arrange();

    QList<CBtn*> m_buttons;
    int m_columns = 1;
    bool m_leftColumnFirst = false;
};
