/*
 * Keeps the calculator's values in a fixed array of levels, each a number with a unit tag, and
 * does the arithmetic, unit conversion, text and file forms. Level 0 is x and level 1 is y; the
 * tag Empty marks a level without a value. An operation that can fail checks the depth, computes,
 * and writes to the levels last, so an error leaves the stack as it was. Operations on two values
 * that give one store it at level 1 and call dropUnder, which brings it down to x.
 */
#include "cogo/calc/RpnStack.h"

#include "platform/base/Strings.h"
#include "ui/units/CSurveyUtility.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

// Lengths are converted by way of metres and angles by way of degrees; these factors lead into and
// out of those two base units.
constexpr double kFootMetres = 0.3048;
constexpr double kUsFootMetres = 0.3048006096012192;
constexpr double kMetreFeet = 3.280839895013123;
constexpr double kMetreUsFeet = 3.2808333333333337;
constexpr double kGradDegrees = 0.9;
constexpr double kDegreeGrads = 1.1111111111111112;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr int kShownDigits = 10;
/// Below this sine and cosine are 0, so that sin 180° is 0 and not a remainder of rounding.
constexpr double kTrigZero = 1e-15;
/// Above this a tangent is infinite.
constexpr double kTrigInfinite = 1e15;
/// A fraction this close to 1 counts as the next whole number.
constexpr double kWholeFraction = 0.9999999999;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
constexpr double kPackedMinutes = 100.0;
constexpr double kPackedMinute = 0.01;
constexpr double kPackedSecond = 0.0001;
constexpr double kPackedSeconds = 10000.0;
constexpr double kLastSecond = 59.999;
constexpr int kRecordSize = 12;

bool isLength(RpnTag tag)
{
    return tag == RpnTag::Metre || tag == RpnTag::Foot || tag == RpnTag::UsFoot;
}

bool isAngle(RpnTag tag)
{
    return tag == RpnTag::Radian || tag == RpnTag::Degree || tag == RpnTag::Grad;
}

// Rounds down, except that a value just short of a whole number counts as that number. In floating
// point 0.29 * 100 is 28.999999999999996, and plain floor would read 29 minutes as 28.
double intPart(double x)
{
    return x - std::floor(x) > kWholeFraction ? std::ceil(x) : std::floor(x);
}

RpnError checked(double r)
{
    if (std::isinf(r))
        return RpnError::Infinite;
    if (std::isnan(r))
        return RpnError::NotANumber;
    return RpnError::None;
}

} // namespace

QString rpnSuffix(RpnTag tag)
{
    switch (tag) {
    case RpnTag::Metre: return u"_m"_s;
    case RpnTag::Foot: return u"_ft"_s;
    case RpnTag::UsFoot: return u"_ftUS"_s;
    case RpnTag::Radian: return u"_r"_s;
    case RpnTag::Degree: return u"_°"_s;
    case RpnTag::Grad: return u"_grad"_s;
    default: break;
    }
    return {};
}

// True when the first `depth` levels are all filled. Operations call it before they read a level,
// because an empty level also holds a number.
bool RpnStack::has(int depth) const
{
    for (int i = 0; i < depth; ++i)
        if (m_levels[std::size_t(i)].tag == RpnTag::Empty)
            return false;
    return true;
}

// Moves the levels up by one, and the value at the highest level is lost when the stack is full.
// Level 0 keeps its old value, which is all that duplicate needs. The loop runs from the top so
// that no level is overwritten before it has been copied.
void RpnStack::lift()
{
    for (int i = kLevels - 1; i > 0; --i)
        m_levels[std::size_t(i)] = m_levels[std::size_t(i - 1)];
}

// Overwrites x with y, moves the rest down and empties the highest level.
void RpnStack::dropUnder()
{
    for (int i = 0; i < kLevels - 1; ++i)
        m_levels[std::size_t(i)] = m_levels[std::size_t(i + 1)];
    m_levels.back() = {};
}

void RpnStack::push(double value, RpnTag tag)
{
    lift();
    m_levels[0] = {value, tag};
}

void RpnStack::duplicate()
{
    if (has(1))
        lift();
}

void RpnStack::drop()
{
    if (has(1))
        dropUnder();
}

void RpnStack::clear()
{
    m_levels = {};
}

RpnError RpnStack::swap()
{
    if (!has(2))
        return RpnError::TooFewValues;
    std::swap(m_levels[0], m_levels[1]);
    return RpnError::None;
}

// Brings level k to x and moves the levels below it up by one: with k = 2, x, y, z become z, x, y.
// Level 0, an index out of range or an empty level changes nothing.
void RpnStack::roll(int k)
{
    if (k <= 0 || k >= kLevels || m_levels[std::size_t(k)].tag == RpnTag::Empty)
        return;
    const Level taken = m_levels[std::size_t(k)];
    for (int i = k; i > 0; --i)
        m_levels[std::size_t(i)] = m_levels[std::size_t(i - 1)];
    m_levels[0] = taken;
}

RpnError RpnStack::negate()
{
    if (!has(1))
        return RpnError::TooFewValues;
    m_levels[0].value = -m_levels[0].value;
    return RpnError::None;
}

RpnError RpnStack::apply(Binary operation)
{
    if (!has(2))
        return RpnError::TooFewValues;
    const double x = m_levels[0].value;
    const double y = m_levels[1].value;
    double r = 0.0;
    // y is the left operand because it was entered first: 8, Enter, 2, Divide gives 4. Root takes
    // the x-th root of y, so 27 and 3 give 3. The units of both are not looked at, and the result
    // is plain.
    switch (operation) {
    case Binary::Add: r = y + x; break;
    case Binary::Subtract: r = y - x; break;
    case Binary::Multiply: r = y * x; break;
    case Binary::Divide: r = y / x; break;
    case Binary::Power: r = std::pow(y, x); break;
    case Binary::Root: r = std::pow(y, 1 / x); break;
    }
    // Division by zero and overflow show up here as an infinity, and 0/0 or a root of a negative
    // number as not a number. Returning now keeps both operands on the stack.
    if (const RpnError error = checked(r); error != RpnError::None)
        return error;
    m_levels[1] = {r, RpnTag::Plain};
    dropUnder();
    return RpnError::None;
}

RpnError RpnStack::apply(Unary operation)
{
    if (!has(1))
        return RpnError::TooFewValues;
    const double x = m_levels[0].value;
    double r = 0.0;
    switch (operation) {
    case Unary::Reciprocal: r = 1 / x; break;
    case Unary::Sqrt: r = std::sqrt(x); break;
    case Unary::Square: r = std::pow(x, 2.0); break;
    case Unary::Log10: r = std::log10(x); break;
    case Unary::Ln: r = std::log(x); break;
    case Unary::Exp10: r = std::pow(10.0, x); break;
    case Unary::Exp: r = std::exp(x); break;
    }
    if (const RpnError error = checked(r); error != RpnError::None)
        return error;
    m_levels[0] = {r, RpnTag::Plain};
    return RpnError::None;
}

// Goes through the base unit: 10 ft becomes 3.048 m and then 9.99998 US feet. A plain value passes
// the first switch unchanged, so it counts as already being in metres or degrees. `error` is
// written just when a length meets an angle; callers set it to None beforehand.
std::optional<double> RpnStack::convert(RpnTag from, double value, RpnTag to, RpnError& error)
{
    if ((isLength(from) && isAngle(to)) || (isAngle(from) && isLength(to))) {
        error = RpnError::MixedUnits;
        return std::nullopt;
    }
    double base = value;
    switch (from) {
    case RpnTag::Foot: base *= kFootMetres; break;
    case RpnTag::UsFoot: base *= kUsFootMetres; break;
    case RpnTag::Radian: base *= kDegreesPerRadian; break;
    case RpnTag::Grad: base *= kGradDegrees; break;
    default: break;
    }
    switch (to) {
    case RpnTag::Foot: return base * kMetreFeet;
    case RpnTag::UsFoot: return base * kMetreUsFeet;
    case RpnTag::Radian: return base / kDegreesPerRadian;
    case RpnTag::Grad: return base * kDegreeGrads;
    default: break;
    }
    return base;
}

RpnError RpnStack::apply(Trig operation)
{
    if (!has(1))
        return RpnError::TooFewValues;
    const Level x = m_levels[0];
    double r = 0.0;
    // The inverse functions take the number without regard to its unit and give degrees, so 0.5
    // becomes 30° for ASin. A sine or cosine beyond 1 gives not a number and is reported.
    if (operation == Trig::ASin || operation == Trig::ACos || operation == Trig::ATan) {
        r = (operation == Trig::ASin   ? std::asin(x.value)
             : operation == Trig::ACos ? std::acos(x.value)
                                       : std::atan(x.value)) *
            kDegreesPerRadian;
        if (const RpnError error = checked(r); error != RpnError::None)
            return error;
        m_levels[0] = {r, RpnTag::Degree};
        return RpnError::None;
    }
    RpnError error = RpnError::None;
    // A plain x is taken as degrees here, so Sin of a plain 30 is 0.5. A length is refused as
    // mixed units.
    const std::optional<double> radians = convert(x.tag, x.value, RpnTag::Radian, error);
    if (!radians)
        return error;
    switch (operation) {
    case Trig::Sin: r = std::sin(*radians); break;
    case Trig::Cos: r = std::cos(*radians); break;
    default:
        r = std::tan(*radians);
        // In floating point the tangent of 90° is about 1.6e16 and not infinite. Setting it to
        // infinity makes checked report an error instead of showing a meaningless number.
        if (std::abs(r) > kTrigInfinite)
            r = std::numeric_limits<double>::infinity();
        break;
    }
    if (operation != Trig::Tan && std::abs(r) < kTrigZero)
        r = 0.0;
    if (const RpnError failed = checked(r); failed != RpnError::None)
        return failed;
    m_levels[0] = {r, RpnTag::Plain};
    return RpnError::None;
}

void RpnStack::pushPi()
{
    push(std::numbers::pi);
}

// A plain value just receives the unit, while one that has a unit is converted. Thus 10 becomes
// 10_m with Metre, and then 32.80839895_ft with Foot.
RpnError RpnStack::setUnit(RpnTag tag)
{
    if (!has(1))
        return RpnError::TooFewValues;
    Level& x = m_levels[0];
    if (x.tag == RpnTag::Plain) {
        x.tag = tag;
        return RpnError::None;
    }
    RpnError error = RpnError::None;
    const std::optional<double> converted = convert(x.tag, x.value, tag, error);
    if (!converted)
        return error;
    x = {*converted, tag};
    return RpnError::None;
}

// Takes the distance from y and the angle from x, a plain angle being degrees. Distance 10 and
// angle 30 leave 8.66 in y, the cosine part, and 5 in x, the sine part.
RpnError RpnStack::polarToRect()
{
    if (!has(2))
        return RpnError::TooFewValues;
    RpnError error = RpnError::None;
    const std::optional<double> angle = convert(m_levels[0].tag, m_levels[0].value, RpnTag::Radian, error);
    if (!angle)
        return error;
    const double distance = m_levels[1].value;
    m_levels[1] = {distance * std::cos(*angle), RpnTag::Plain};
    m_levels[0] = {distance * std::sin(*angle), RpnTag::Plain};
    return RpnError::None;
}

RpnError RpnStack::rectToPolar()
{
    if (!has(2))
        return RpnError::TooFewValues;
    const double x = m_levels[0].value;
    const double y = m_levels[1].value;
    m_levels[1] = {std::sqrt(x * x + y * y), RpnTag::Plain};
    // The arguments follow polarToRect, where x holds the sine part and y the cosine part, so 8.66
    // and 5 give back 10 and 30°. The angle lies between -180° and 180°.
    m_levels[0] = {std::atan2(x, y) * kDegreesPerRadian, RpnTag::Degree};
    return RpnError::None;
}

// Reads degrees, minutes and seconds packed as D.MMSS. For 12.3045, d is 12, m is 30 and s is 45,
// which gives 12.5125 degrees. The sign is taken off first and put back last, since rounding down
// would go the wrong way for negative values.
double RpnStack::dmsToDegrees(double packed)
{
    const double sign = packed < 0 ? -1.0 : 1.0;
    const double a = std::abs(packed);
    const double d = intPart(a);
    const double m = intPart((a - d) * kPackedMinutes);
    const double s = ((a - d) - m * kPackedMinute) * kPackedSeconds;
    return (s / kSecondsPerDegree + m / kMinutesPerDegree + d) * sign;
}

double RpnStack::degreesToDms(double degrees)
{
    const double sign = degrees < 0 ? -1.0 : 1.0;
    const double a = std::abs(degrees);
    double d = intPart(a);
    double m = intPart((a - d) * kMinutesPerDegree);
    double s = ((a - d) - m / kMinutesPerDegree) * kSecondsPerDegree;
    // Rounding can leave almost 60 seconds, which would be packed as an invalid reading. For
    // 29.9999999 degrees the parts are 29, 59 and 59.9996; the seconds become 60 and carry into
    // the minutes, these into the degrees, and the result is 30.
    if (s > kLastSecond)
        s = kMinutesPerDegree;
    if (s >= kMinutesPerDegree) {
        s -= kMinutesPerDegree;
        m += 1.0;
    }
    if (m >= kMinutesPerDegree) {
        m -= kMinutesPerDegree;
        d += 1.0;
    }
    return (m * kPackedMinute + s * kPackedSecond + d) * sign;
}

RpnError RpnStack::fromDms()
{
    if (!has(1))
        return RpnError::TooFewValues;
    // A packed value has no unit of its own, so a number already marked as a length or an angle is
    // refused.
    if (m_levels[0].tag != RpnTag::Plain)
        return RpnError::MixedUnits;
    m_levels[0] = {dmsToDegrees(m_levels[0].value), RpnTag::Degree};
    return RpnError::None;
}

RpnError RpnStack::toDms()
{
    if (!has(1))
        return RpnError::TooFewValues;
    RpnError error = RpnError::None;
    const std::optional<double> degrees = convert(m_levels[0].tag, m_levels[0].value, RpnTag::Degree, error);
    if (!degrees)
        return error;
    m_levels[0] = {degreesToDms(*degrees), RpnTag::Plain};
    return RpnError::None;
}

RpnError RpnStack::dmsAdd(bool subtract)
{
    if (!has(2))
        return RpnError::TooFewValues;
    if (m_levels[0].tag != RpnTag::Plain)
        return RpnError::MixedUnits;
    // Packed values cannot be added digit by digit, because minutes and seconds carry at 60.
    // 10.4030 and 0.3030 are unpacked, added and packed again as 11.11, where a plain sum would
    // give 10.706.
    const double x = dmsToDegrees(m_levels[0].value);
    const double y = dmsToDegrees(m_levels[1].value);
    m_levels[1] = {degreesToDms(subtract ? y - x : y + x), RpnTag::Plain};
    dropUnder();
    return RpnError::None;
}

QString RpnStack::formatNumber(double value)
{
    QString text = QString::asprintf("%.*G", kShownDigits, value);
    // Zeros are cut just behind a decimal point and not in an exponent: 100 keeps its zeros, and
    // so does 1.5E+10.
    if (text.contains(u'.') && !text.contains(u'E'))
        while (text.endsWith(u'0'))
            text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString RpnStack::levelText(int i) const
{
    const Level& l = m_levels[std::size_t(i)];
    return l.tag == RpnTag::Empty ? QString() : formatNumber(l.value) + rpnSuffix(l.tag);
}

QString RpnStack::topText() const
{
    return levelText(0);
}

// Writes one 12-byte record per level, starting with x: the double in 8 bytes, then the tag in 4.
// The byte order is fixed, so the file does not depend on the machine. The tag is stored as its
// number, so renumbering RpnTag would change the meaning of existing files.
QByteArray RpnStack::toFile() const
{
    QByteArray bytes(kFileSize, '\0');
    char* out = bytes.data();
    for (const Level& l : m_levels) {
        qToLittleEndian(l.value, out);
        qToLittleEndian(qint32(l.tag), out + sizeof(double));
        out += kRecordSize;
    }
    return bytes;
}

std::optional<RpnStack> RpnStack::fromFile(const QByteArray& bytes)
{
    if (bytes.size() != kFileSize)
        return std::nullopt;
    RpnStack stack;
    const char* in = bytes.constData();
    for (Level& l : stack.m_levels) {
        const double value = qFromLittleEndian<double>(in);
        const qint32 tag = qFromLittleEndian<qint32>(in + sizeof(double));
        // One bad record rejects the whole file. The range check relies on Empty and Grad being
        // the first and last tags; a tag added after Grad would be refused until the check is
        // widened.
        if (tag < qint32(RpnTag::Empty) || tag > qint32(RpnTag::Grad) || !std::isfinite(value))
            return std::nullopt;
        l = {value, RpnTag(tag)};
        in += kRecordSize;
    }
    return stack;
}

// Text with a degree sign becomes a packed D.MMSS number, not decimal degrees: 12°30'45.5" gives
// 12.30455. This relies on minutes and seconds having two digits each.
std::optional<double> RpnStack::startValue(QString text)
{
    if (text.contains(u'°')) {
        // The points have to go before the degree sign is replaced, or the new decimal point would
        // be removed with them.
        for (const QChar mark : {u'.', u'\'', u'"'})
            text.remove(mark);
        text.replace(u'°', u'.');
        text = text.trimmed();
        // Bearing letters, in either case, are not part of the number.
        for (const QChar letter : {u'n', u's', u'e', u'w'})
            text.remove(letter, Qt::CaseInsensitive);
        return CSurveyUtility::ParseNumber(text.trimmed());
    }
    if (text.contains(u'\'') && text.contains(u'"')) {
        const auto parsed = GetUtility().ParseDistance(text);
        return parsed ? std::optional(*parsed) : std::nullopt;
    }
    // Plus signs are dropped wherever they stand, so 1+50 is read as 150.
    text.remove(u'+');
    return CSurveyUtility::ParseNumber(text.trimmed());
}
