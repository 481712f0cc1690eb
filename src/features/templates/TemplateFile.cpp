/*
 * Holds a template's points and figures, reads and writes them as comma-separated lines, and works
 * out where they land. A point has two positions: `point` is the one read or picked and stays as
 * it is, while `placed` is worked out from it. Figures refer to points by name, so preview and
 * insertion look the points up again. The order of use is to read or add, call SetBase() if
 * another base is wanted, then Place(), then placedFigures() or insertion().
 */
#include "features/templates/TemplateFile.h"

#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"

#include <cmath>
#include <numbers>

namespace {

// read() ignores what follows the 299th character of a line; on a Point line with a long
// description that is the end of the description.
constexpr int kLongestLine = 299;

// These words must match the table in typeOf(), or a saved figure would not read back with its
// segment types.
QString wordOf(FigureSegmentType type)
{
    switch (type) {
    case FigureSegmentType::Straight: return u"Tangent"_s;
    case FigureSegmentType::ArcClockwise: return u"Arc-CW"_s;
    case FigureSegmentType::ArcCounterClockwise: return u"Arc-CCW"_s;
    case FigureSegmentType::ArcThroughPoint: return u"Arc-Pnt"_s;
    case FigureSegmentType::Spline: return u"Spline"_s;
    }
    return u"Tangent"_s;
}

std::optional<FigureSegmentType> typeOf(const QString& word)
{
    struct Row {
        const char16_t* word;
        FigureSegmentType type;
    };
    static constexpr Row kWords[] = {{u"Tangent", FigureSegmentType::Straight},
                                     {u"Spline", FigureSegmentType::Spline},
                                     {u"Arc-Pnt", FigureSegmentType::ArcThroughPoint},
                                     {u"Arc-CW", FigureSegmentType::ArcClockwise},
                                     {u"Arc-CCW", FigureSegmentType::ArcCounterClockwise}};
    for (const Row& row : kWords)
        if (word.compare(QStringView(row.word), Qt::CaseInsensitive) == 0)
            return row.type;
    return std::nullopt;
}

/// Field n of a line: after the n-th comma, up to the next. Empty is missing; braces around it go.
std::optional<QString> field(const QString& line, int n)
{
    // The split comes before the braces are taken off, so a comma inside braces still ends the
    // field. An empty field is missing, but {} is present and reads as empty text.
    const QStringList fields = line.split(u',');
    if (n >= fields.size() || fields[n].isEmpty())
        return std::nullopt;
    const QString& text = fields[n];
    if (text.size() >= 2 && text.startsWith(u'{') && text.endsWith(u'}'))
        return text.mid(1, text.size() - 2);
    return text;
}

/// Text that is not a number reads as 0, as the file's writers expect.
double numberOf(const QString& text)
{
    return leadingDouble(text);
}

/// An unknown value is written as the null value, which reads back as unknown.
QString fixed(double value)
{
    return formatFixed(defined(value) ? value : kUndefined, 4);
}

} // namespace

void CTemplateFile::Clear()
{
    m_points.clear();
    m_figures.clear();
}

// The pointer leads into m_points, so it must not be kept once a point is added or the list is
// cleared. Upper and lower case count as different names.
const CTemplateFile::Point* CTemplateFile::find(const QString& name) const
{
    const auto found = std::ranges::find(m_points, name, [](const Point& p) { return p.point.name; });
    return found == m_points.end() ? nullptr : &*found;
}

bool CTemplateFile::HasPoint(const QString& name) const
{
    return find(name) != nullptr;
}

void CTemplateFile::AddPoint(const Pnt& point, bool isBase)
{
    // `placed` starts as a copy, so it is usable before Place() is called. A repeated name is
    // dropped together with its isBase flag.
    if (!HasPoint(point.name))
        m_points.push_back({.point = point, .placed = point, .isBase = isBase});
}

void CTemplateFile::AddFigure(const FigureNodes& nodes)
{
    if (std::ranges::find(m_figures, nodes, &Figure::nodes) == m_figures.end())
        m_figures.push_back({nodes});
}

// The base is not marked in the text: read() makes the first point the base, so the order carries
// it. Points come before figures because read() accepts a node only when its point is already
// known.
QByteArray CTemplateFile::text() const
{
    QString out = u"Points_Start\n"_s;
    // One arg() call with all the values fills the places in a single pass, so a %1 inside a name
    // or description is written as it stands.
    for (const Point& p : m_points)
        out += u"  Point,%1,%2,%3,%4,%5\n"_s.arg(p.point.name, fixed(p.point.north), fixed(p.point.east),
                                                 fixed(p.point.elev), p.point.desc);
    out += u"Points_End\n\nFigures_Start\n"_s;
    for (const Figure& figure : m_figures) {
        out += u"  Figure_Start\n"_s;
        for (const FigureNode& node : figure.nodes)
            out += u"    Node,%1,%2\n"_s.arg(node.point.name, wordOf(node.type));
        out += u"  Figure_End\n"_s;
    }
    out += u"Figures_End\n\n"_s;
    return out.toUtf8();
}

Status CTemplateFile::Save(const QString& path) const
{
    return replaceFile(path, text());
}

Status CTemplateFile::Load(const QString& path)
{
    // Cleared before the file is opened, so a failed read leaves an empty template and not the
    // previous one.
    Clear();
    const Result<QByteArray> bytes = readFile(path);
    if (!bytes)
        return bytes.status();
    read(*bytes);
    return Status::ok();
}

void CTemplateFile::read(QByteArrayView bytes)
{
    Clear();
    bool inPoints = false, inFigures = false, inFigure = false, firstPoint = true;
    std::optional<Figure> current;
    for (const QString& whole : splitLines(decodeText(bytes))) {
        const QString line = whole.left(kLongestLine);
        const std::optional<QString> keyword = field(line, 0);
        if (!keyword)
            continue;
        const QString key = keyword->trimmed();
        const auto is = [&key](const char16_t* word) {
            return key.compare(QStringView(word), Qt::CaseInsensitive) == 0;
        };
        if (is(u"Points_Start")) {
            inPoints = true;
        } else if (is(u"Points_End")) {
            inPoints = false;
        } else if (is(u"Figures_Start")) {
            inFigures = true;
        } else if (is(u"Figures_End")) {
            inFigures = false;
        } else if (is(u"Figure_Start")) {
            // A figure still open here is discarded. Only Figure_End adds one, so a figure cut
            // short by the end of the text is dropped too.
            current.emplace();
            inFigure = true;
        } else if (is(u"Figure_End")) {
            if (current)
                AddFigure(current->nodes);
            current.reset();
            inFigure = false;
        } else if (is(u"Point") && inPoints) {
            const auto name = field(line, 1), north = field(line, 2), east = field(line, 3),
                       elev = field(line, 4);
            if (!name || !north || !east || !elev || HasPoint(*name))
                continue;
            AddPoint({.north = numberOf(*north),
                      .east = numberOf(*east),
                      .elev = numberOf(*elev),
                      .name = *name,
                      .desc = field(line, 5).value_or(QString())},
                     firstPoint);
            // Changed only after a point was taken: if the first Point line lacks an elevation and
            // is skipped, the second becomes the base.
            firstPoint = false;
        } else if (is(u"Node") && inFigure && inFigures && current) {
            const auto name = field(line, 1), word = field(line, 2);
            const Point* point = name ? find(*name) : nullptr;
            if (!point || !word)
                continue;
            const std::optional<FigureSegmentType> type = typeOf(word->trimmed());
            // An unknown word continues the line as the node before it did.
            const FigureSegmentType kept =
                current->nodes.empty() ? FigureSegmentType::Straight : current->nodes.back().type;
            current->nodes.push_back({point->placed, type.value_or(kept)});
        }
    }
}

std::optional<Pnt> CTemplateFile::GetBasePoint() const
{
    const auto base = std::ranges::find_if(m_points, &Point::isBase);
    return base == m_points.end() ? std::nullopt : std::optional(base->point);
}

void CTemplateFile::SetBase(const QString& name)
{
    for (Point& p : m_points)
        p.isBase = p.point.name == name;
}

std::optional<QString> CTemplateFile::pointNear(Coord2 position, double tolerance) const
{
    std::optional<QString> nearest;
    double best = tolerance;
    for (const Point& p : m_points) {
        // The limit shrinks with each hit: with a tolerance of 2, distances of 1.5, 1.8 and 0.8
        // choose the last. A point exactly at the tolerance counts, and of two equal distances the
        // later point wins.
        if (const double d = dist(p.placed.plan(), position); d <= best) {
            best = d;
            nearest = p.point.name;
        }
    }
    return nearest;
}

// Works from `point`, not from the last `placed`, so repeated calls do not add up. With the base
// at north 100, east 200, a point at 110, 200, the target at 500, 600 and a rotation of 90, a is
// 10 and b is 0, so the point lands at 500, 610: what lay north of the base now lies east of it.
void CTemplateFile::Place(const Pnt& target, double rotation)
{
    const std::optional<Pnt> base = GetBasePoint();
    if (!base || !target.IsDefined())
        return;
    const double theta = rotation * std::numbers::pi / 180;
    const double dN = target.north - base->north;
    const double dE = target.east - base->east;
    const double dZ = defined(target.elev) && defined(base->elev) ? target.elev - base->elev : 0.0;
    for (Point& p : m_points) {
        const double a = p.point.north - base->north;
        const double b = p.point.east - base->east;
        p.placed.north = a * std::cos(theta) - b * std::sin(theta) + dN + base->north;
        p.placed.east = a * std::sin(theta) + b * std::cos(theta) + dE + base->east;
        p.placed.elev = defined(p.point.elev) ? p.point.elev + dZ : kUndefined;
    }
}

std::vector<FigureNodes> CTemplateFile::placedFigures() const
{
    std::vector<FigureNodes> placed;
    for (const Figure& figure : m_figures) {
        FigureNodes nodes;
        // A node holds a copy of its point from when the figure was built, so the current position
        // is fetched by name.
        for (const FigureNode& node : figure.nodes)
            if (const Point* p = find(node.point.name))
                nodes.push_back({p->placed, node.type});
        placed.push_back(std::move(nodes));
    }
    return placed;
}

// Needs Place() first, since `store` is given the placed positions. With base A and points B and C
// stored as 8 and 9, the figure A, B, C comes back as target, 8, 9. The base is not stored,
// because the target stands for it.
std::optional<CTemplateFile::Insertion>
CTemplateFile::insertion(const Pnt& target,
                         const std::function<std::optional<QString>(const Pnt& placed)>& store) const
{
    Insertion made;
    // Keyed by the template's own name. The first loop enters each point but the base, so the
    // lookup for a figure node finds its entry.
    QHash<QString, Pnt> renamed;
    for (const Point& p : m_points) {
        if (p.isBase)
            continue;
        const std::optional<QString> name = store(p.placed);
        if (!name)
            return std::nullopt;
        Pnt point = p.placed;
        point.name = *name;
        renamed.insert(p.point.name, point);
        made.points.push_back(*name);
    }
    for (const Figure& figure : m_figures) {
        std::vector<Insertion::Step> steps;
        for (const FigureNode& node : figure.nodes) {
            if (const Point* p = find(node.point.name))
                steps.push_back({p->isBase ? target : renamed.value(p->point.name), node.type});
        }
        made.figures.push_back(std::move(steps));
    }
    return made;
}
