#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

/// The unit a value of the calculator's stack carries. The numbers are those of the stack file.
enum class RpnTag : qint32 {
    Empty = 0,
    Plain = 1, ///< a number, also a packed degrees-minutes-seconds value; counts as either base unit
    Metre = 2,
    Foot = 3,   ///< international
    UsFoot = 4, ///< US survey
    Radian = 5,
    Degree = 6,
    Grad = 7,
};

/// Why an operation changed nothing.
enum class RpnError { None, TooFewValues, Infinite, NotANumber, MixedUnits };

/// The calculator's stack of 20 levels, x at level 0, and its operations. Arithmetic ignores the tags of its
/// operands and gives plain numbers; conversions and trigonometry read them. An operation that fails
/// leaves the stack as it was and says why.
class RpnStack {
public:
    static constexpr int kLevels = 20;
    /// 20 records of a little-endian double and a little-endian 32-bit tag.
    static constexpr int kFileSize = kLevels * 12;

    struct Level {
        double value = 0.0;
        RpnTag tag = RpnTag::Empty;
    };

    [[nodiscard]] const Level& level(int i) const { return m_levels[std::size_t(i)]; }
    [[nodiscard]] bool isEmpty() const { return m_levels[0].tag == RpnTag::Empty; }

    // Stack moves
    void push(double value, RpnTag tag = RpnTag::Plain);
    /// Enter without an entry: x is duplicated; nothing on an empty stack.
    void duplicate();
    void drop();
    void clear();
    RpnError swap();
    /// Brings level `k` down to x; the levels below it move up.
    void roll(int k);
    RpnError negate();

    enum class Binary { Add, Subtract, Multiply, Divide, Power, Root };
    enum class Unary { Reciprocal, Sqrt, Square, Log10, Ln, Exp10, Exp };
    enum class Trig { Sin, Cos, Tan, ASin, ACos, ATan };
    RpnError apply(Binary operation);
    RpnError apply(Unary operation);
    RpnError apply(Trig operation);
    void pushPi();
    /// The unit keys: a plain x takes the tag, another is converted to it.
    RpnError setUnit(RpnTag tag);
    RpnError polarToRect();
    RpnError rectToPolar();
    RpnError fromDms();
    RpnError toDms();
    RpnError dmsAdd(bool subtract);

    /// x as it is shown and handed back: "3.048_m".
    [[nodiscard]] QString topText() const;
    /// A level as the stack list shows it, without its number.
    [[nodiscard]] QString levelText(int i) const;

    [[nodiscard]] QByteArray toFile() const;
    /// Nothing for a file of the wrong size, or with a tag or a value that a stack cannot hold.
    [[nodiscard]] static std::optional<RpnStack> fromFile(const QByteArray& bytes);

    /// Up to ten significant digits, without trailing zeros.
    [[nodiscard]] static QString formatNumber(double value);
    /// Packed degrees, minutes and seconds (12.3045 is 12°30'45") to decimal degrees and back.
    [[nodiscard]] static double dmsToDegrees(double packed);
    [[nodiscard]] static double degreesToDms(double degrees);
    /// The number a start text gives: a direction text as packed DMS, feet and inches, or a plain number.
    [[nodiscard]] static std::optional<double> startValue(QString text);

private:
    [[nodiscard]] bool has(int depth) const;
    void lift();
    void dropUnder();
    static std::optional<double> convert(RpnTag from, double value, RpnTag to, RpnError& error);

    std::array<Level, kLevels> m_levels{};
};

[[nodiscard]] QString rpnSuffix(RpnTag tag);
