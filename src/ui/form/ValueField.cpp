#include "ui/form/ValueField.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/texts.h"
#include "ui/input/Recall.h"

#include <QFocusEvent>

#include <algorithm>

#include <cmath>

namespace {

EditKind kindOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Distance: return EditKind::Distance;
    case Quantity::Elevation: return EditKind::Elevation;
    case Quantity::Direction:
    case Quantity::ProjectDirection: return EditKind::Direction;
    default: return EditKind::Plain;
    }
}

bool isDirection(Quantity quantity)
{
    return quantity == Quantity::Direction || quantity == Quantity::ProjectDirection;
}

bool showsBearings()
{
    return GetUtility().project.direction == DirectionFormat::Bearing;
}

/// In a project that shows bearings, a direction typed as a plain number begins with its quadrant: 445.30
/// is N45°30'W. Letters, marks or a point pair make it read as it is written.
bool readsQuadrantDigit(Quantity quantity, const QString& text)
{
    return isDirection(quantity) && showsBearings() && !text.contains(u"..") &&
           std::ranges::all_of(text,
                               [](QChar c) { return c.isDigit() || QStringView(u". -+*/").contains(c); });
}

std::optional<double> readNumber(const QString& text, bool whole, const QString& fieldName, bool silent)
{
    const std::optional<double> value = whole ? std::optional<double>(parseInt(text)) : parseDouble(text);
    if (!value && !silent)
        Prompt::message(fieldName,
                        CLoadStr(whole ? Text::FieldNotAWholeNumber : Text::FieldNotANumber).arg(text));
    return value;
}

std::optional<double> readDistance(const QString& text, DistanceInput input, const Caption& title,
                                   bool silent)
{
    if (!silent)
        return RecallDistance(text, input, title);
    const auto value = GetUtility().ParseDistance(text, input);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<double> readAngle(const QString& text, AngleInput input, const Caption& title, bool silent)
{
    if (!silent)
        return RecallDirection(text, input, title);
    const auto value = GetUtility().ParseDirection(text, input);
    return value ? std::optional(*value) : std::nullopt;
}

/// As the project counts directions, or turned to an azimuth from north.
std::optional<double> readDirection(const QString& text, const Caption& title, bool silent, bool fromNorth)
{
    const std::optional<double> typed = readAngle(text, {}, title, silent);
    if (!typed)
        return std::nullopt;
    return SurveyUnits::NormalizeAngle(fromNorth ? GetUtility().ApplyAngleDirection(*typed) : *typed);
}

} // namespace

ValueField::ValueField(Quantity quantity, QWidget* parent)
    : CEditEx(kindOf(quantity), parent), m_quantity(quantity), m_value(kUndefined),
      m_decimals(kProjectPrecision)
{
    connect(this, &QLineEdit::textEdited, this, &ValueField::onTextEdited);
}

void ValueField::onTextEdited(const QString& text)
{
    const QString typed = text.trimmed();
    // The text the field showed stands for its value itself, not for the value rounded to that text.
    if (typed == format(m_value)) {
        emit valueTyped(m_value);
        return;
    }
    if (const std::optional<double> value = read(typed, true))
        emit valueTyped(*value);
}

void ValueField::setValue(double value)
{
    m_value = value;
    if (isDirection(m_quantity))
        setPlaceholderText(showsBearings() ? CLoadStr(Text::FieldBearingForms) : QString());
    // Whatever the job's angles, a latitude or longitude is typed in degrees, minutes and seconds.
    if (m_quantity == Quantity::Latitude || m_quantity == Quantity::Longitude)
        setPlaceholderText(CLoadStr(m_quantity == Quantity::Latitude ? Text::FieldLatitudeForms
                                                                     : Text::FieldLongitudeForms));
    setText(format(value));
    setCursorPosition(0);
}

ValueField* ValueField::setDecimals(int decimals)
{
    m_decimals = decimals;
    setValue(m_value);
    return this;
}

ValueField* ValueField::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    return this;
}

ValueField* ValueField::setOptional(bool optional)
{
    m_optional = optional;
    return this;
}

ValueField* ValueField::setRefusalCaption(const Caption& caption)
{
    m_refusalCaption = caption;
    return this;
}

ValueField* ValueField::setRangeText(const Caption& text)
{
    m_rangeText = text;
    return this;
}

ValueField* ValueField::setReadsLeadingNumber(bool leading)
{
    m_leadingNumber = leading;
    return this;
}

QString ValueField::format(double value) const
{
    if (!defined(value))
        return {};

    const LengthFormat length{.precision = m_decimals};
    const AngleFormat angle{.precision = m_decimals};
    switch (m_quantity) {
    case Quantity::Integer: return formatFixed(value, 0);
    case Quantity::Number: return m_decimals < 0 ? formatExact(value) : formatFixed(value, m_decimals);
    case Quantity::Length:
    case Quantity::Distance:
    case Quantity::Elevation: return GetUtility().FormatLength(value, length);
    case Quantity::Metres: return GetUtility().formatMetres(value, m_decimals);
    case Quantity::Station: return GetUtility().formatStation(value, length);
    case Quantity::Angle: return GetUtility().FormatAngle(value, angle);
    case Quantity::Direction: return GetUtility().formatAzimuth(value, angle);
    case Quantity::ProjectDirection: return GetUtility().formatDirection(value, angle);
    case Quantity::Latitude:
        return GetUtility().FormatAngle(value, {.to = UnitAngle::Latitude, .precision = m_decimals});
    case Quantity::Longitude:
        return GetUtility().FormatAngle(value, {.to = UnitAngle::Longitude, .precision = m_decimals});
    }
    return {};
}

std::optional<double> ValueField::read(const QString& text, bool silent) const
{
    if (text.isEmpty())
        return m_optional ? kUndefined : 0.0;

    const Caption& title = m_refusalCaption;
    std::optional<double> value;
    switch (m_quantity) {
    case Quantity::Integer:
    case Quantity::Number:
        if (m_leadingNumber) {
            const double leading = CSurveyUtility::ParseNumber(text);
            value = m_quantity == Quantity::Integer ? std::trunc(leading) : leading;
            break;
        }
        value = readNumber(text, m_quantity == Quantity::Integer,
                           title.isEmpty() ? accessibleName() : title.text(), silent);
        break;
    case Quantity::Length:
    case Quantity::Distance:
    case Quantity::Elevation: value = readDistance(text, {}, title, silent); break;
    case Quantity::Metres:
        // Read as the project's length, so that a product or quotient is worked in the unit that the
        // surveyor typed, and only then taken to metres.
        value = readDistance(text, {}, title, silent);
        if (value && defined(*value))
            value = GetUtility().toMetres(*value);
        break;
    case Quantity::Station: value = readDistance(text, {.arithmetic = false}, title, silent); break;
    case Quantity::Angle: value = readAngle(text, {.forceDirection = true}, title, silent); break;
    case Quantity::Direction:
    case Quantity::ProjectDirection:
        value = readDirection(text, title, silent, m_quantity == Quantity::Direction);
        break;
    case Quantity::Latitude:
        value = readAngle(text, {.in = UnitAngle::Latitude, .pointPairs = false, .forceDirection = true},
                          title, silent);
        break;
    case Quantity::Longitude:
        value = readAngle(text, {.in = UnitAngle::Longitude, .pointPairs = false, .forceDirection = true},
                          title, silent);
        break;
    }
    if (silent && value && defined(*value) && (*value < m_minimum || *value > m_maximum))
        return std::nullopt;
    return value;
}

bool ValueField::isInRange(double value) const
{
    if ((m_optional && !defined(value)) || (value >= m_minimum && value <= m_maximum))
        return true;

    const bool hasMinimum = m_minimum > std::numeric_limits<int>::min();
    const bool hasMaximum = m_maximum < std::numeric_limits<int>::max();
    QString message;
    if (!m_rangeText.isEmpty())
        message = m_rangeText.text();
    else if (hasMinimum && hasMaximum)
        message = CLoadStr(Text::FieldBetween).arg(format(m_minimum), format(m_maximum));
    else if (value < m_minimum)
        message = CLoadStr(Text::FieldAtLeast).arg(format(m_minimum));
    else
        message = CLoadStr(Text::FieldAtMost).arg(format(m_maximum));
    Prompt::message(m_refusalCaption.isEmpty() ? accessibleName() : m_refusalCaption.text(), message);
    return false;
}

bool ValueField::take(std::optional<double> value)
{
    if (!value || !isInRange(*value)) {
        setValue(m_value);
        // What followed the refused text goes back to the value.
        emit valueTyped(m_value);
        setFocus();
        selectAll();
        return false;
    }
    setValue(*value);
    emit valueEntered(*value);
    return true;
}

void ValueField::focusInEvent(QFocusEvent* event)
{
    CEditEx::focusInEvent(event);
    // A value is typed anew far more often than amended. The tap itself, still to come, places the cursor.
    if (event->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(
            this, [this] { hasFocus() ? selectAll() : deselect(); }, Qt::QueuedConnection);
}

bool ValueField::acceptText()
{
    // Typing something and taking it back must not replace the value by its rounded text.
    const QString typed = text().trimmed();
    if (typed == format(m_value))
        return true;
    // The field then shows the bearing that the number read as, and the button that took the focus waits
    // until the surveyor has seen it.
    const bool quadrant = readsQuadrantDigit(m_quantity, typed);
    return take(read(typed)) && !quadrant;
}

bool ValueField::acceptToolValue(double value)
{
    const CSurveyUtility& units = GetUtility();
    // A tool answers with the number that its text shows: a direction from south where the project counts
    // directions so.
    if (m_quantity == Quantity::Direction)
        value = SurveyUnits::NormalizeAngle(units.ApplyAngleDirection(value));
    take(m_quantity == Quantity::Metres ? units.toMetres(value) : value);
    return true;
}
