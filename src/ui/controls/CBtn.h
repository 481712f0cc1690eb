#pragma once

#include "platform/base/IconId.h"
#include "ui/Caption.h"

#include <QColor>
#include <QPushButton>

#include <functional>

/// The program's button: an icon, a caption or both. Short of room, the caption wraps, moves under the icon
/// or shrinks. A tap first commits the field being edited and leaves the focus in it.
class CBtn : public QPushButton {
    Q_OBJECT

public:
    enum class Look {
        Normal,
        Primary, ///< the screen's main action
        Flat,    ///< no outline, inside another control
        Band,    ///< the heading of a section that folds
        Header,  ///< on the title bar
    };
    enum class Align {
        Centre,    ///< icon and caption side by side in the middle
        Left,      ///< as a menu line
        IconAbove, ///< a small caption under the icon, for strips
    };

    explicit CBtn(const Caption& caption = {}, IconId icon = {}, QWidget* parent = nullptr);

    /// A button that shows only its icon. `name` is its tool tip.
    [[nodiscard]] static CBtn* iconOnly(const Caption& name, IconId icon, QWidget* parent = nullptr);

    /// Runs `action` on every tap. Returns this button.
    CBtn* onTap(std::function<void()> action);
    /// Acts as a tap does, unless the button is disabled.
    void trigger();

    void setCaption(const Caption& caption);
    void SetIcon(IconId icon);
    /// A picture that is not from the icon catalogue, such as a colour swatch.
    void setPicture(const QIcon& picture);
    [[nodiscard]] IconId iconId() const { return m_icon; }
    void setIconExtent(int designUnits);
    void SetTooltipText(const Caption& tip);
    void SetAlign(Align align);
    void setLook(Look look);
    /// Colours icon and caption, to show a state. An invalid colour restores the theme's.
    void SetColor(const QColor& colour);
    void EnableLargeFont(bool large = true);
    /// An arrow at the right edge: the button leads to further choices.
    void EnableSubMenuIcon(bool show = true);
    /// A small label at the right edge, such as the button's shortcut key.
    void setBadge(const QString& badge);
    /// Makes the button a toggle in this state.
    void SetCheck(bool checked);
    [[nodiscard]] bool GetCheck() const { return isChecked(); }
    /// Whether a tap commits the focused field first. Turn it off for buttons that abandon the input.
    void setCommitsField(bool commits) { m_commitsField = commits; }

    /// Whether the whole caption shows at the present size.
    [[nodiscard]] bool captionFits() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// The least width at which the caption keeps the button's own font, on no more than the lines that
    /// the button's height holds (two at most). Narrower buttons shrink the caption; see minimumSizeHint.
    [[nodiscard]] int comfortableWidth() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& position) const override;

private:
    struct Face;

    [[nodiscard]] Face arrangeFace() const;
    [[nodiscard]] Face faceBeside(const QRect& area, const QFont& font, int iconSide) const;
    [[nodiscard]] Face faceStacked(const QRect& area) const;
    [[nodiscard]] int iconSide() const;
    [[nodiscard]] int trailerWidth() const;
    [[nodiscard]] QColor inkColour() const;
    void paintTrailer(QPainter& painter) const;
    void faceChanged();

    IconId m_icon;
    int m_iconExtent;
    Look m_look = Look::Normal;
    Align m_align = Align::Centre;
    QColor m_colour;
    QString m_badge;
    bool m_subMenu = false;
    bool m_commitsField = true;
};
