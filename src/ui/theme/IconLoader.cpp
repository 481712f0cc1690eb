/*
 * Draws SVG icons in a chosen colour. All public functions end in render(), which keeps finished
 * pixmaps in QPixmapCache. An icon from loadIcon holds only stem and colour; its engine picks size
 * and mode colour when it is painted, so one QIcon serves every size.
 */
#include "ui/theme/IconLoader.h"

#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

QString stemOf(IconId icon)
{
    return QString::fromLatin1(icon.stem.data(), static_cast<qsizetype>(icon.stem.size()));
}

QPixmap render(const QString& stem, int size, const QColor& colour)
{
    // Size and colour belong to the key, since the colour is fixed in the pixels.
    const QString key = u"icon/%1/%2/%3"_s.arg(stem).arg(size).arg(colour.rgba());
    QPixmap pixmap;
    // A size of zero or less gives a null pixmap and leaves the cache alone.
    if (size <= 0 || QPixmapCache::find(key, &pixmap))
        return pixmap;

    pixmap = QPixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (QFile file(Paths::resource(u"icons/%1.svg"_s.arg(stem))); file.open(QIODevice::ReadOnly)) {
        // The colour is written into the SVG text before parsing, so only shapes that use
        // currentColor take it; others keep their own.
        QSvgRenderer svg(file.readAll().replace("currentColor", colour.name().toLatin1()));
        QPainter painter(&pixmap);
        svg.render(&painter);
    }
    // A picture that could not be opened is cached as well, as a transparent square.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void paintSquare(QPainter& painter, const QRect& target, const QString& stem, const QColor& colour)
{
    const int side = qMin(target.width(), target.height());
    // Centres the square: in a 40 x 24 target it is 24 wide and starts 8 from the left.
    const QRect square(target.left() + (target.width() - side) / 2,
                       target.top() + (target.height() - side) / 2, side, side);
    // Rendered in device pixels: a side of 24 at a ratio of 1.5 needs a pixmap of 36, which is
    // then drawn into the 24 units and stays sharp.
    painter.drawPixmap(square, render(stem, qRound(side * painter.device()->devicePixelRatio()), colour));
}

class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QString stem, const QColor& colour) : m_stem(std::move(stem)), m_colour(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        paintSquare(*painter, rect, m_stem, colourFor(mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return render(m_stem, qMin(size.width(), size.height()), colourFor(mode));
    }

    // QIcon calls this when a shared icon is about to change; the caller owns the new engine.
    [[nodiscard]] QIconEngine* clone() const override { return new TintedIconEngine(m_stem, m_colour); }

private:
    [[nodiscard]] QColor colourFor(QIcon::Mode mode) const
    {
        if (mode == QIcon::Disabled)
            return Theme::kDisabled;
        // White on selected rows, whose background is the accent colour.
        return mode == QIcon::Selected ? Theme::kSurface : m_colour;
    }

    QString m_stem;
    QColor m_colour;
};

} // namespace

QIcon loadIcon(IconId icon, const QColor& colour)
{
    // The QIcon takes ownership of the engine.
    return icon.isNull() ? QIcon() : QIcon(new TintedIconEngine(stemOf(icon), colour));
}

void drawIcon(QPainter& painter, const QRect& target, IconId icon, const QColor& colour)
{
    if (!icon.isNull())
        paintSquare(painter, target, stemOf(icon), colour);
}

QPixmap iconPixmap(IconId icon, int size, const QColor& colour)
{
    return icon.isNull() ? QPixmap() : render(stemOf(icon), size, colour);
}
