/*
 * Builds a text report on a set of points: their count, lowest and highest coordinates, and the
 * numbers used and free as names. numberRuns() condenses the numeric names into ascending runs,
 * and numbersText() relies on that order to find the gaps in one pass. The pointers passed in must
 * not be null.
 */
#include "model/points/PointSummary.h"

#include "model/points/texts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

// A stretch of consecutive numbers, both ends included.
struct Run {
    qint64 first;
    qint64 last;
};

std::vector<Run> numberRuns(std::span<const CgPoint* const> points)
{
    std::vector<qint64> numbers;
    for (const CgPoint* point : points) {
        const qint64 number = point->name.toLongLong();
        // Printing the number back keeps only plain decimal names: "007" gives "7" and "A1" gives
        // "0", so both drop out. The largest qint64 is left out because adding 1 to the end of its
        // run would overflow.
        if (QString::number(number) == point->name && number < std::numeric_limits<qint64>::max())
            numbers.push_back(number);
    }
    std::ranges::sort(numbers);

    std::vector<Run> runs;
    for (const qint64 number : numbers) {
        // The numbers 1, 2, 3 and 7 become the runs 1-3 and 7-7.
        if (!runs.empty() && runs.back().last + 1 == number)
            runs.back().last = number;
        else
            runs.push_back({number, number});
    }
    return runs;
}

QString runText(Run run)
{
    return run.first == run.last ? u"  %1"_s.arg(run.first) : u"  %1-%2"_s.arg(run.first).arg(run.last);
}

QString numbersText(const std::vector<Run>& runs)
{
    QStringList used;
    QStringList free;
    qint64 firstFree = 1;
    for (const Run& run : runs) {
        used << runText(run);
        // After the run 1-3 the first free number is 4, so a run starting at 7 leaves 4-6 free.
        if (run.first > firstFree)
            free << runText({firstFree, run.first - 1});
        // Free numbers start at 1: a run from -5 to -3 would give -2, and the maximum keeps 1.
        firstFree = std::max(firstFree, run.last + 1);
    }
    // The open range after the last run; with no numeric names it starts at 1.
    free << u"  %1-"_s.arg(firstFree);

    const QString separator = u",\r\n"_s;
    return CLoadStr(Text::SummaryUsedNumbers).arg(used.join(separator)) +
           CLoadStr(Text::SummaryFreeNumbers).arg(free.join(separator));
}

/// The corner of the points' box at which each coordinate beats all others by `beats`.
QString cornerText(TextId format, std::span<const CgPoint* const> points, auto beats)
{
    Coord3 corner;
    const auto consider = [&](double& best, double value) {
        // Undefined values are skipped, and the first defined one is taken without a comparison.
        // The axes are independent, so the corner need not be an actual point.
        if (defined(value) && (!defined(best) || beats(value, best)))
            best = value;
    };
    for (const CgPoint* point : points) {
        consider(corner.north, point->north);
        consider(corner.east, point->east);
        consider(corner.elev, point->elev);
    }

    constexpr int kLabelWidth = 10;
    const CSurveyUtility& utility = GetUtility();
    QString text = CLoadStr(format);
    // Each arg() fills the lowest-numbered place left, so the label must come before its value.
    // The negative width pads the label on the right to 10 characters.
    for (const int position : {0, 1, 2})
        text = text.arg(utility.GetCoordLabel(position) + u':', -kLabelWidth)
                   .arg(utility.GetCoordValue(position, corner));
    return text;
}

} // namespace

QString GetSummaryText(std::span<const CgPoint* const> points)
{
    if (points.empty())
        return CLoadStr(Text::SummaryNoPoints);
    return CLoadStr(Text::SummaryCount).arg(points.size()) +
           cornerText(Text::SummaryMinimum, points, std::less()) +
           cornerText(Text::SummaryMaximum, points, std::greater()) + numbersText(numberRuns(points));
}
