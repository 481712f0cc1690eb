#pragma once

#include "platform/base/IconId.h"
#include "ui/Caption.h"
#include "ui/pages/CardPage.h"

#include <QStringList>

#include <optional>

class CBtn;
class QScrollArea;

/// A short list that pops up over the map or a dialog. A tap beside it, or Escape, dismisses it.
class CMenuPopup : public CardPage {
    Q_OBJECT

public:
    static constexpr int kDismissed = -1;
    static constexpr int kMaxFilledLines = 16;

    CMenuPopup();

    /// Takes the first kMaxFilledLines of `lines`. With `hasTitle` the first is a title, which is not
    /// counted. Line `checked` gets a check mark.
    void Fill(const QStringList& lines, bool hasTitle = false, int checked = -1);
    void setTitle(const Caption& title);
    /// Appends one line and returns its number.
    int addLine(const Caption& text, IconId icon = {}, bool enabled = true);

    /// Shows the menu to the right of `position`, in the window's coordinates, or in the middle of the
    /// window. Returns the chosen line, counted from 0, or kDismissed.
    int Show(std::optional<QPoint> position = {});
    /// Shows it at the control that opened it.
    int showAt(const QWidget& anchor);

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    [[nodiscard]] QRect cardGeometry() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QScrollArea* m_scroller;
    QVBoxLayout* m_lines;
    int m_count = 0;
    int m_chosen = kDismissed;
    bool m_pressedBeside = false;
    std::optional<QPoint> m_position;
};
