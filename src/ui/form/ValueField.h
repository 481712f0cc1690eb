#pragma once

#include "ui/Caption.h"
#include "ui/controls/CEditEx.h"

#include <limits>
#include <optional>

/// What a ValueField holds. Lengths are in the project's length unit and angles in decimal degrees.
enum class Quantity {
    Number,    ///< a plain number
    Integer,   ///< a whole number
    Length,    ///< takes expressions, unit markers and point recall such as 1..2
    Distance,  ///< a length that the inverse tool can supply
    Elevation, ///< a length that a picked point can supply
    Metres,    ///< a length kept in metres, but shown and typed in the project's unit
    Station,   ///< a length shown as 1+234.500
    Angle,     ///< shown and typed in the project's angle unit
    Direction, ///< an azimuth, clockwise from north, shown and typed as the project does directions
    /// A direction held as the project counts it, from south where it counts so: as a set-up and the journal
    /// hold a backsight azimuth.
    ProjectDirection,
    Latitude,  ///< shown with its hemisphere
    Longitude, ///< shown with its hemisphere
};

/// A field that shows a number in the project's units and reads it back only when the user has edited it.
/// Text that cannot be read, or lies outside the range, gets a message and changes nothing.
class ValueField : public CEditEx {
    Q_OBJECT

public:
    explicit ValueField(Quantity quantity, QWidget* parent = nullptr);

    /// kUndefined shows as an empty field.
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }

    // Each returns this field, so that calls chain.
    ValueField* setDecimals(int decimals);
    ValueField* setRange(double minimum, double maximum);
    /// Lets the user empty the field, which gives kUndefined. Otherwise an emptied field reads as 0.
    ValueField* setOptional(bool optional = true);
    /// Captions the message about text that cannot be read or lies outside the range. Without one, a
    /// number's message takes the field's name and a length's or an angle's that of the kind of input.
    ValueField* setRefusalCaption(const Caption& caption);
    /// What a value outside the range is told, in place of the limits, where they would mislead.
    ValueField* setRangeText(const Caption& text);
    /// A plain number or whole number is then read from the digits that the text begins with, 0 when it
    /// begins with none, and a whole number is cut towards zero; no text is refused.
    ValueField* setReadsLeadingNumber(bool leading = true);

signals:
    /// The user entered a value.
    void valueEntered(double value);
    /// While the user types: the text read without a word, each time it reads; the value as it was when the
    /// text typed is taken back or refused. For previews only: the value is the field's once it is entered.
    void valueTyped(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool acceptText() override;
    bool acceptToolValue(double value) override;

private:
    [[nodiscard]] QString format(double value) const;
    /// The value of a text; `silent` reads it without a message and out of range gives none.
    [[nodiscard]] std::optional<double> read(const QString& text, bool silent = false) const;
    void onTextEdited(const QString& text);
    [[nodiscard]] bool isInRange(double value) const;
    bool take(std::optional<double> value);

    Quantity m_quantity;
    double m_value;
    int m_decimals;
    double m_minimum = std::numeric_limits<double>::lowest();
    double m_maximum = std::numeric_limits<double>::max();
    bool m_optional = false;
    bool m_leadingNumber = false;
    Caption m_refusalCaption;
    Caption m_rangeText;
};
