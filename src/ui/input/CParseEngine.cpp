#include "ui/input/CParseEngine.h"

#include "platform/base/Defined.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "ui/input/Notations.h"
#include "ui/input/texts.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <span>

namespace {

constexpr QStringView kPairMarker = u"..";
constexpr std::size_t kLongestChain = 7;
constexpr qsizetype kLongestText = 256;

/// One word of a reading. The letters of its kind spell the shapes of the grammar.
struct CParseWord {
    enum Kind : char { Unread = '?', Marker = ':', Operator = 'o', Point = 'P', Value = 'V' };

    Kind kind = Unread;
    QString text;
    double value = 0;
    Coord2 point;
};

/// One reading of the whole text.
using CParseChain = std::vector<CParseWord>;

constexpr std::string_view kShapes[] = {"V",     "VoV",     "P:P",     "VoP:P",  "P:PoV",
                                        "P:P:P", "P:P:PoV", "VoP:P:P", "P:PoP:P"};

/// What distance fields and direction fields differ in.
struct Mode {
    std::function<std::optional<double>(const QString&)> readValue;
    /// A value that an operator joins on: a turn added to a bearing is no bearing itself. Without it, as
    /// any other value.
    std::function<std::optional<double>(const QString&)> readOperand;
    std::function<double(Coord2, Coord2)> pair;
    std::function<double(Coord2, Coord2, Coord2)> triple;
    CParseEngine::PointLookup findPoint;
    bool pointPairs = true;
    bool arithmetic = true;
};

/// The ways to cut a word at a pair marker or at an operator.
std::vector<CParseChain> split(const QString& text, const Mode& mode)
{
    std::vector<CParseChain> ways;
    const auto cut = [&](qsizetype at, qsizetype length, CParseWord::Kind kind) {
        if (at > 0 && at + length < text.size())
            ways.push_back({{.text = text.first(at)},
                            {kind, text.sliced(at, length)},
                            {.text = text.sliced(at + length)}});
    };
    if (mode.pointPairs) {
        for (qsizetype at = text.indexOf(kPairMarker); at >= 0; at = text.indexOf(kPairMarker, at + 1))
            cut(at, kPairMarker.size(), CParseWord::Marker);
    }
    const bool minusesSeparateFields = text.indexOf(u'-') > 0 && text.count(u'-') > 1;
    if (mode.arithmetic && !minusesSeparateFields) {
        constexpr QStringView kOperators = u"+-*/";
        const auto found = std::ranges::find_if(kOperators, [&](QChar c) { return text.indexOf(c) > 0; });
        if (found != kOperators.end())
            cut(text.indexOf(*found), 1, CParseWord::Operator);
    }
    return ways;
}

/// How a word stands in its reading: alone or first, after a sign, or after a times or divide sign, where it
/// is a plain number that scales what stands before it, in whatever unit that is.
enum class Place { First, Operand, Factor };

/// The word as a value, then as a point name.
std::vector<CParseChain> classify(const QString& text, const Mode& mode, bool pointsInPlay, Place place)
{
    std::vector<CParseChain> ways;
    const auto& read = place == Place::Operand && mode.readOperand ? mode.readOperand : mode.readValue;
    bool plain = false;
    const double factor = text.trimmed().toDouble(&plain);
    if (place == Place::Factor ? plain : false)
        ways.push_back({{.kind = CParseWord::Value, .text = text, .value = factor}});
    else if (const std::optional<double> value = place == Place::Factor ? std::nullopt : read(text))
        ways.push_back({{.kind = CParseWord::Value, .text = text, .value = *value}});
    if (const std::optional<Coord2> point = pointsInPlay ? mode.findPoint(text) : std::nullopt)
        ways.push_back({{.kind = CParseWord::Point, .point = *point}});
    return ways;
}

bool IsValid(const CParseChain& chain)
{
    std::string shape;
    std::ranges::transform(chain, std::back_inserter(shape), &CParseWord::kind);
    return std::ranges::find(kShapes, shape) != std::end(kShapes);
}

double termValue(std::span<const CParseWord> words, const Mode& mode)
{
    if (words.size() == 1)
        return words[0].value;
    // A point without plan coordinates has no distance or direction to give, nor any sum or angle with one.
    const auto unplaced = [](const CParseWord& word) {
        return word.kind == CParseWord::Point && !word.point.IsDefined();
    };
    if (std::ranges::any_of(words, unplaced))
        return kUndefined;
    return words.size() == 3 ? mode.pair(words[0].point, words[2].point)
                             : mode.triple(words[0].point, words[2].point, words[4].point);
}

double ApplyOperator(QChar sign, double a, double b)
{
    return sign == u'+' ? a + b : sign == u'-' ? a - b : sign == u'*' ? a * b : a / b;
}

double chainValue(const CParseChain& chain, const Mode& mode)
{
    const auto sign = std::ranges::find(chain, CParseWord::Operator, &CParseWord::kind);
    const double first = termValue({chain.begin(), sign}, mode);
    if (sign == chain.end())
        return first;
    const double second = termValue({sign + 1, chain.end()}, mode);
    return defined(first, second) ? ApplyOperator(sign->text.front(), first, second) : kUndefined;
}

std::optional<double> plainNumber(const QString& text)
{
    bool plain = false;
    const double number = text.trimmed().toDouble(&plain);
    return plain ? std::optional(number) : std::nullopt;
}

/// Whether the plain number before a times sign is what scales the term after it, as in 2*45.3012 or
/// 2*150cm: so when the term after it is written in the field's notation, or the number is a whole one
/// (which reads the same in any notation of degrees).
bool scalesWhatFollows(const CParseWord& first, const QString& next)
{
    const std::optional<double> number = plainNumber(first.text);
    return number && (!plainNumber(next) || *number == std::trunc(*number));
}

/// Reads the words of `chain` from the left, taking the first way each time and queueing the others.
void refine(CParseChain& chain, std::deque<CParseChain>& others, const Mode& mode, bool pointsInPlay)
{
    for (std::size_t at = 0; at < chain.size() && chain.size() <= kLongestChain;) {
        if (chain[at].kind != CParseWord::Unread) {
            ++at;
            continue;
        }
        std::vector<CParseChain> ways = split(chain[at].text, mode);
        if (ways.empty()) {
            const bool operand = at > 0 && chain[at - 1].kind == CParseWord::Operator;
            const bool scales = operand && (chain[at - 1].text == u"*" || chain[at - 1].text == u"/");
            if (scales && at == 2 && chain[0].kind == CParseWord::Value && chain[at - 1].text == u"*" &&
                scalesWhatFollows(chain[0], chain[at].text)) {
                ways = classify(chain[at].text, mode, pointsInPlay, Place::First);
                if (!ways.empty())
                    chain[0].value = *plainNumber(chain[0].text);
            }
            if (ways.empty())
                ways = classify(chain[at].text, mode, pointsInPlay,
                                scales    ? Place::Factor
                                : operand ? Place::Operand
                                          : Place::First);
        }
        if (ways.empty())
            return;

        const auto replaced = [&](const CParseChain& words) {
            CParseChain copy = chain;
            copy.insert(copy.erase(copy.begin() + at), words.begin(), words.end());
            return copy;
        };
        std::transform(ways.begin() + 1, ways.end(), std::back_inserter(others), replaced);
        chain = replaced(ways.front());
    }
}

std::optional<double> Evaluate(const QString& text, const Mode& mode)
{
    constexpr int kMostReadings = 10'000;
    if (text.size() > kLongestText)
        return std::nullopt;
    if (const std::optional<double> value = mode.readValue(text))
        return value;

    std::deque<CParseChain> readings{{{.text = text}}};
    for (int tried = 0; !readings.empty() && tried < kMostReadings; ++tried) {
        CParseChain chain = std::move(readings.front());
        readings.pop_front();
        refine(chain, readings, mode, text.contains(kPairMarker));
        if (IsValid(chain)) {
            const double value = chainValue(chain, mode);
            return defined(value) ? std::optional(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

CParseEngine::CParseEngine(const UnitSettings& project, PointLookup findPoint)
    : m_project(project), m_findPoint(std::move(findPoint))
{
}

Result<double> CParseEngine::ParseDistance(const QString& text, const DistanceInput& input) const
{
    const auto reader = input.arithmetic ? ReadDistanceWord : ReadStationWord;
    const auto leg = [&](Coord2 a, Coord2 b) {
        return SurveyUnits::convert(dist(a, b), m_project.length, input.out);
    };
    const Mode mode{.readValue = [&](const QString& word) { return reader(word, input.in, input.out); },
                    .pair = leg,
                    .triple = [&](Coord2 a, Coord2 b, Coord2 c) { return leg(a, b) + leg(b, c); },
                    .findPoint = m_findPoint,
                    .pointPairs = input.pointPairs,
                    .arithmetic = input.arithmetic};
    if (const std::optional<double> value = Evaluate(text, mode))
        return *value;
    return Status::failure(
        CLoadStr(input.arithmetic ? Text::InputNotUnderstood : Text::StationNotUnderstood) + text);
}

Result<double> CParseEngine::ParseDirection(const QString& text, const AngleInput& input) const
{
    const bool bearing = m_project.direction == DirectionFormat::Bearing && !input.forceDirection &&
                         !text.contains(kPairMarker);
    const auto reader = bearing ? ReadBearingWord : ReadAngle;
    const double zero = m_project.direction == DirectionFormat::SouthAzimuth ? 180 : 0;
    const auto inOutputUnit = [&](double degrees) {
        return SurveyUnits::convert(SurveyUnits::NormalizeAngle(degrees), UnitAngle::Degrees, input.out);
    };
    // S45E and the letter S name the same direction in every project; where directions count from south
    // their number does not stay the same. An angle field reads them as the angles they stand for.
    const bool fromSouth = zero != 0 && !input.forceDirection;
    const auto readValue = [&](const QString& word) -> std::optional<double> {
        const std::optional<double> value = reader(word, input.in, input.out);
        if (!value || !fromSouth || !NamesGeographicDirection(word))
            return value;
        return inOutputUnit(SurveyUnits::convert(*value, input.out, UnitAngle::Degrees) + zero);
    };
    const Mode mode{
        .readValue = readValue,
        .readOperand = [&](const QString& word) { return ReadAngle(word, input.in, input.out); },
        .pair = [&](Coord2 a, Coord2 b) { return inOutputUnit(azm(a, b) + zero); },
        .triple = [&](Coord2 a, Coord2 b, Coord2 c) { return inOutputUnit(azm(b, c) - azm(b, a)); },
        .findPoint = m_findPoint,
        .pointPairs = input.pointPairs,
        .arithmetic = input.arithmetic};
    if (const std::optional<double> value = Evaluate(text, mode))
        return *value;
    return Status::failure(bearing ? CLoadStr(Text::BearingNotUnderstood).arg(text)
                                   : QString(CLoadStr(Text::InputNotUnderstood) + text));
}
