#include "ui/form/ValueField.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/texts.h"
#include "ui/input/Recall.h"

#include <QFocusEvent>

namespace {

EditKind kindOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Distance: return EditKind::Distance;
    case Quantity::Elevation: return EditKind::Elevation;
    case Quantity::Direction: return EditKind::Direction;
    default: return EditKind::Plain;
    }
}

std::optional<double> readNumber(const QString& text, bool whole, const QString& fieldName)
{
    const std::optional<double> value = whole ? std::optional<double>(parseInt(text)) : parseDouble(text);
    if (!value)
        Prompt::message(fieldName,
                        CLoadStr(whole ? Text::FieldNotAWholeNumber : Text::FieldNotANumber).arg(text));
    return value;
}

std::optional<double> readDirection(const QString& text, const Caption& title)
{
    const std::optional<double> typed = RecallDirection(text, {}, title);
    if (!typed)
        return std::nullopt;
    return SurveyUnits::NormalizeAngle(GetUtility().ApplyAngleDirection(*typed));
}

} // namespace

ValueField::ValueField(Quantity quantity, QWidget* parent)
    : CEditEx(kindOf(quantity), parent), m_quantity(quantity), m_value(kUndefined),
      m_decimals(kProjectPrecision)
{
}

void ValueField::setValue(double value)
{
    m_value = value;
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
    case Quantity::Direction:
        return GetUtility().formatDirection(GetUtility().ApplyAngleDirection(value), angle);
    case Quantity::Latitude:
        return GetUtility().FormatAngle(value, {.to = UnitAngle::Latitude, .precision = m_decimals});
    case Quantity::Longitude:
        return GetUtility().FormatAngle(value, {.to = UnitAngle::Longitude, .precision = m_decimals});
    }
    return {};
}

std::optional<double> ValueField::read(const QString& text) const
{
    if (text.isEmpty())
        return m_optional ? kUndefined : 0.0;

    const Caption& title = m_refusalCaption;
    switch (m_quantity) {
    case Quantity::Integer:
    case Quantity::Number:
        return readNumber(text, m_quantity == Quantity::Integer,
                          title.isEmpty() ? accessibleName() : title.text());
    case Quantity::Length:
    case Quantity::Distance:
    case Quantity::Elevation: return RecallDistance(text, {}, title);
    case Quantity::Metres: return RecallDistance(text, {.out = UnitLength::Metre}, title);
    case Quantity::Station: return RecallDistance(text, {.arithmetic = false}, title);
    case Quantity::Angle: return RecallDirection(text, {.forceDirection = true}, title);
    case Quantity::Direction: return readDirection(text, title);
    case Quantity::Latitude:
        return RecallDirection(text, {.in = UnitAngle::Latitude, .pointPairs = false, .forceDirection = true},
                               title);
    case Quantity::Longitude:
        return RecallDirection(
            text, {.in = UnitAngle::Longitude, .pointPairs = false, .forceDirection = true}, title);
    }
    return std::nullopt;
}

bool ValueField::isInRange(double value) const
{
    if ((m_optional && !defined(value)) || (value >= m_minimum && value <= m_maximum))
        return true;

    const bool hasMinimum = m_minimum > std::numeric_limits<int>::min();
    const bool hasMaximum = m_maximum < std::numeric_limits<int>::max();
    QString message;
    if (hasMinimum && hasMaximum)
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
    return typed == format(m_value) || take(read(typed));
}

bool ValueField::acceptToolValue(double value)
{
    take(m_quantity == Quantity::Metres ? GetUtility().toMetres(value) : value);
    return true;
}
