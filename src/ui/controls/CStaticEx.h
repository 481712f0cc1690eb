#pragma once

#include "ui/Caption.h"
#include "ui/theme/Theme.h"

#include <QLabel>

/// The program's label. Its text is always plain, never markup.
class CStaticEx : public QLabel {
    Q_OBJECT

public:
    explicit CStaticEx(const Caption& text = {}, Theme::FontRole role = Theme::FontRole::Normal,
                       QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour);
    [[nodiscard]] QColor textColour() const;
    /// The character height in pixels; its sign is ignored.
    void SetFontSize(int pixels);
    void SetBold(bool bold);
    /// The size of `text`, or of the label's own text when that is empty, in the label's font.
    [[nodiscard]] QSize GetTextExtent(const QString& text = {}) const;

    /// Lets a text of unknown length, such as a path, be cut short with "..." instead of needing its room.
    void setElided(Qt::TextElideMode mode = Qt::ElideRight);
    [[nodiscard]] bool isElided() const { return m_elide != Qt::ElideNone; }

    /// Wraps like setWordWrap, but also breaks inside a word that is too long, such as a path.
    void wrapAnywhere();

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_elide = Qt::ElideNone;
    bool m_wrapsAnywhere = false;
};
