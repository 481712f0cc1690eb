#include "platform/base/CPntNames.h"

#include "platform/base/Strings.h"

#include <QList>

#include <algorithm>

namespace {

constexpr qsizetype kMostCountedDigits = 18; // what a 64-bit integer holds

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The name without its trailing digits.
QStringView prefixOf(QStringView name)
{
    while (!name.isEmpty() && isDigit(name.back()))
        name.chop(1);
    return name;
}

/// Takes the leading digits off `text` and returns them without leading zeros.
QStringView takeNumber(QStringView& text)
{
    const auto end = std::ranges::find_if_not(text, isDigit);
    const QStringView number(std::find_if(text.begin(), end, [](QChar c) { return c != u'0'; }), end);
    text = QStringView(end, text.end());
    return number;
}

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isInSpan(QStringView name, QStringView lowest, QStringView highest)
{
    const QStringView prefix = prefixOf(lowest);
    const bool numbered =
        prefix.size() < lowest.size() && (highest.isEmpty() || sameText(prefix, prefixOf(highest)));
    if (numbered && (!sameText(prefix, prefixOf(name)) || name.size() == prefix.size()))
        return false;
    if (!highest.isEmpty() && CPntNames::CompareNames(lowest, highest) > 0)
        std::swap(lowest, highest);
    return CPntNames::IsInList(name, lowest, highest);
}

bool isInItem(QStringView name, QStringView item)
{
    if (sameText(name, item))
        return true;
    // Names may hold hyphens themselves (CP-1-CP-5): the middle one separates the bounds.
    const qsizetype hyphens = item.count(u'-');
    if (hyphens % 2 == 0)
        return false;
    qsizetype middle = -1;
    for (qsizetype i = 0; i <= hyphens / 2; ++i)
        middle = item.indexOf(u'-', middle + 1);
    const QStringView lowest = item.first(middle).trimmed();
    const QStringView highest = item.sliced(middle + 1).trimmed();
    // "CP-1" is one name, not the range from "CP" to "1".
    const auto isNumbered = [](QStringView bound) { return !bound.isEmpty() && isDigit(bound.back()); };
    if (lowest.isEmpty() || (!highest.isEmpty() && isNumbered(lowest) != isNumbered(highest)))
        return false;
    return isInSpan(name, lowest, highest);
}

} // namespace

QString CPntNames::IncrementName(const QString& name, int step)
{
    if (step == 0)
        step = 1;
    if (name.startsWith(u'-') && str_isIntStr(name) && name.size() <= kMostCountedDigits)
        return QString::number(name.toLongLong() + step);

    const qsizetype digits = std::min(name.size() - prefixOf(name).size(), kMostCountedDigits);
    if (digits == 0)
        return name + u'1';
    const QString prefix = name.chopped(digits);
    const QString count = name.last(digits);
    const qint64 next = count.toLongLong() + step;
    if (next < 0)
        return prefix.isEmpty() ? QString::number(next) : name + u"_1"_s;
    return prefix + QString::number(next).rightJustified(count.startsWith(u'0') ? digits : 0, u'0');
}

int CPntNames::CompareNames(QStringView a, QStringView b)
{
    while (!a.isEmpty() && !b.isEmpty()) {
        int order = 0;
        if (isDigit(a.front()) && isDigit(b.front())) {
            const QStringView first = takeNumber(a);
            const QStringView second = takeNumber(b);
            order = first.size() != second.size() ? int(first.size() - second.size()) : first.compare(second);
        } else {
            order = a.front().toUpper().unicode() - b.front().toUpper().unicode();
            a = a.sliced(1);
            b = b.sliced(1);
        }
        if (order != 0)
            return order;
    }
    return int(a.size() - b.size());
}

bool CPntNames::IsInList(QStringView name, QStringView lowest, QStringView highest)
{
    return (lowest.isEmpty() || CompareNames(name, lowest) >= 0) &&
           (highest.isEmpty() || CompareNames(name, highest) <= 0);
}

bool CPntNames::IsInRange(QStringView name, QStringView ranges)
{
    return !name.isEmpty() && std::ranges::any_of(ranges.split(u','), [name](QStringView item) {
        return isInItem(name, item.trimmed());
    });
}

bool str_isIntStr(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    return !text.isEmpty() && std::ranges::all_of(text, isDigit);
}
