/*
 * Turns points and figures into lines of text and joins them into one file. Export() gathers the
 * open project's data, contents() writes the job header and a line for each usable point, and
 * figureLines() adds the block of each figure. The figure walk is the intricate part: it looks at
 * a node and the one or two after it to choose between straight, spline and arc commands.
 */
#include "exchange/files/Fieldbook.h"

#include "exchange/files/texts.h"
#include "features/linework/FigureTexts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/CTYBaseDoc.h"
#include "services/FiguresBase.h"
#include "services/PointStoreBase.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

namespace {

using Type = FigureSegmentType;

bool isLineOrSpline(Type type)
{
    return type == Type::Straight || type == Type::Spline;
}

// The variants of a unit share one line. Project yields an empty text, and contents() then leaves
// the UNIT line out.
QString unitLine(UnitLength unit)
{
    switch (unit) {
    case UnitLength::Foot:
    case UnitLength::FootInch:
    case UnitLength::Inch: return u"UNIT FOOT DMS"_s;
    case UnitLength::UsFoot:
    case UnitLength::UsFootInch: return u"UNIT USFOOT DMS"_s;
    case UnitLength::Metre:
    case UnitLength::Millimetre:
    case UnitLength::Centimetre: return u"UNIT METER DMS"_s;
    case UnitLength::Project: break;
    }
    return {};
}

// A figure number of 0 means none and is not written. BEG and END are made by the same function,
// so their names match.
QString tag(const char* word, const FigInfo& figure)
{
    return QString::fromLatin1(word) + u' ' + figureCodeText(figure) +
           (figure.number != 0 ? QString::number(figure.number) : QString());
}

} // namespace

QStringList Fieldbook::figureLines(const FigInfo& figure)
{
    QStringList out;
    // A figure without nodes gives no lines at all, not an empty BEG and END pair.
    if (figure.nodes.empty())
        return out;
    const FigureNodes& nodes = figure.nodes;
    const auto pt = [&out, &nodes](std::size_t i) { out << u"PT "_s + nodes[i].point.name; };
    out << tag("BEG", figure);
    bool spline = false;
    std::size_t i = 0;
    // Node i is where a segment starts, and the type of the node after it, b, says how that
    // segment runs. Straight segments write both ends, so three straight nodes A, B, C give PT A,
    // PT B, PT B, PT C.
    while (i < nodes.size()) {
        // No segment ends at the first node, so its type only says how the figure began: a figure begun in
        // spline mode opens its spline run at the first node like any other.
        const Type a = nodes[i].type == Type::Spline && !spline ? Type::Straight : nodes[i].type;
        // A node of another type cannot start a segment here and is passed over.
        if (!isLineOrSpline(a)) {
            ++i;
            continue;
        }
        // The last node has no segment after it. It is written just when a spline is open, as a
        // spline step writes its start and not its end.
        if (i + 1 >= nodes.size()) {
            if (spline)
                pt(i);
            break;
        }
        const Type b = nodes[i + 1].type;
        const bool hasC = i + 2 < nodes.size();
        if (a == Type::Spline && b != Type::Spline) {
            pt(i);
            pt(i + 1);
            out << u"MCE"_s;
            spline = false;
            // When an arc follows, i stays where it is and the code goes on to the arc branches
            // below, because the arc starts at this same node.
            if (!isArcMiddle(b)) {
                ++i;
                continue;
            }
        }
        // A straight node A followed by spline nodes B and C gives MCS, PT A, PT B, PT C, and the
        // MCE after the loop.
        if (b == Type::Spline && a != Type::Spline) {
            out << u"MCS"_s;
            spline = true;
            pt(i);
            ++i;
        } else if (b == Type::Spline) {
            pt(i);
            ++i;
        } else if (b == Type::Straight) {
            pt(i);
            pt(i + 1);
            ++i;
        } else if (isArcCentre(b)) {
            // When the arc follows a spline, its start and centre were already written where the
            // spline was closed, so just the end is added.
            if (a != Type::Spline) {
                pt(i);
                pt(i + 1);
            }
            if (!hasC)
                break;
            pt(i + 2);
            // The arc's end starts what follows it.
            i += 2;
        } else { // an arc through a point
            // Without an end node there is no arc to describe; the two points are written plainly
            // and the walk stops.
            if (!hasC) {
                pt(i);
                pt(i + 1);
                break;
            }
            // Start, middle and end follow the command in that order. The end node is then the
            // start of the next segment.
            out << u"C3"_s;
            pt(i);
            pt(i + 1);
            pt(i + 2);
            i += 2;
        }
    }
    // Closes a spline that ran to the last node, so that each MCS has its MCE before END.
    if (spline)
        out << u"MCE"_s;
    out << tag("END", figure);
    return out;
}

QString Fieldbook::contents(const QString& job, std::span<const CgPoint* const> points,
                            const std::vector<const FigInfo*>& figures)
{
    const CSurveyUtility& utility = GetUtility();
    const QDateTime now = Clock::instance().now();
    QStringList lines{
        u"JOB %1 ! DT%2 TM%3"_s.arg(job, now.toString(u"MM-dd-yyyy"_s), now.toString(u"HH:mm:ss"_s))};
    if (const QString unit = unitLine(utility.project.length); !unit.isEmpty())
        lines << unit;
    lines << QString::asprintf("SCALE FACTOR %.6f", utility.project.scaleFactor);
    lines << u"EDM OFFSET 0.0000"_s << u"HORIZ ANGLE RIGHT"_s << u"VERT ANGLE ZENITH"_s;
    for (const CgPoint* point : points) {
        // A point without a name or without a defined position is left out.
        if (point->name.isEmpty() || !Pnt{point->north, point->east}.IsDefined())
            continue;
        // The format's %s expects UTF-8, hence qUtf8Printable. An undefined elevation is written
        // as the kUndefined number, which keeps the field in its place.
        QString first = QString::asprintf("NE SS %s %f %f %f \"", qUtf8Printable(point->name), point->north,
                                          point->east, defined(point->elev) ? point->elev : kUndefined) +
                        point->getPnt().desc;
        // The description and note share one pair of quotes: "IP" with the note "bent" becomes "IP
        // bent".
        if (!point->note.isEmpty())
            first += u' ';
        lines << first + point->note + u'"';
    }
    for (const FigInfo* figure : figures)
        lines << figureLines(*figure);
    // The join puts breaks between lines only, so the last line gets its own.
    return lines.join(u'\n') + u'\n';
}

Status Fieldbook::Export(const QString& path)
{
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    const FiguresBase* figures = FiguresBase::find();
    // The job is named by the project's path without its extension, as office software files it.
    const QString job =
        doc ? QDir::toNativeSeparators(doc->GetProjectFolder() + doc->projectName()) : QString();
    // Without a figure store the file is still written, with the points alone.
    const QString text = contents(job, PointStoreBase::instance().points(),
                                  figures ? figures->figures() : std::vector<const FigInfo*>{});
    if (Status written = replaceFile(path, text.toUtf8()); !written)
        return Status::failure(CLoadStr(Text::FieldbookNotWritten).arg(path, written.message()));
    return Status::ok();
}
