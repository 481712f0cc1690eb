#include "ui/form/Form.h"

#include "ui/controls/ButtonRow.h"
#include "ui/form/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>

#include <algorithm>
#include <utility>

namespace {

/// From this width, in design units, two rows fit side by side.
constexpr int kTwoColumnWidth = 290;

// The grid's columns: label, field, space, label, field.
constexpr int kColumnsPerRow = 3;
constexpr int kGridColumns = 5;

} // namespace

Form::Form(QWidget* parent) : QScrollArea(parent), m_body(new QWidget), m_grid(new QGridLayout(m_body))
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_grid->setContentsMargins({});
    m_grid->setSpacing(Theme::gap());
    setWidget(m_body);
    m_body->setAutoFillBackground(false);
    connect(&m_bindings, &FieldBindings::changed, this, &Form::changed);
}

void Form::setTwoColumns(bool two)
{
    m_twoColumns = two;
    arrange();
}

void Form::setLabelShare(double share)
{
    m_labelShare = share;
    arrange();
}

CStaticEx* Form::addGroup(const Caption& heading)
{
    auto* label = new CStaticEx(heading, Theme::FontRole::Bold);
    label->setObjectName(QStringLiteral("groupHeading"));
    label->SetTextColor(Theme::kAccent);
    label->setWordWrap(true);
    label->setIndent(0);
    return addWide(label);
}

CStaticEx* Form::addNote(const Caption& text)
{
    auto* label = new CStaticEx(text);
    label->wrapAnywhere();
    return addWide(label);
}

CStaticEx* Form::addReadout(const Caption& label, const QString& text)
{
    auto* value = new CStaticEx(text, Theme::FontRole::Bold);
    value->wrapAnywhere();
    value->setContentsMargins(Theme::gap(), Theme::gap() / 2, 0, Theme::gap() / 2);
    return addRow(label, value);
}

ButtonRow* Form::addButtons()
{
    return addWide(new ButtonRow);
}

CEditEx* Form::addText(const Caption& label, QString& text, EditKind kind)
{
    auto* field = addRow(label, new CEditEx(kind));
    m_bindings.bindText(field, text);
    return field;
}

CEditEx* Form::addPassword(const Caption& label, QString& text)
{
    CEditEx* field = addText(label, text);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

CEditEx* Form::addPointName(const Caption& label, QString& name)
{
    return addText(label, name, EditKind::PointName);
}

CheckBox* Form::addCheck(const Caption& caption, bool& checked)
{
    auto* box = addWide(new CheckBox(caption));
    m_bindings.bindCheck(box, checked);
    return box;
}

ValueField* Form::addInteger(const Caption& label, int& value, int minimum, int maximum)
{
    auto* field = addRow(label, new ValueField(Quantity::Integer))->setRange(minimum, maximum);
    m_bindings.bindInteger(field, value);
    return field;
}

ValueField* Form::addNumber(const Caption& label, double& value, int decimals, const QString& unit)
{
    ValueField* field = addValue(label, Quantity::Number, value)->setDecimals(decimals);
    field->setUnit(unit);
    return field;
}

ValueField* Form::addValue(const Caption& label, Quantity quantity, double& value)
{
    // Latitudes and longitudes are typed in degrees, minutes and seconds; in a job whose angles are typed
    // otherwise, where 49.0730 would pass for 49.073° or 49°07.30', their captions say so.
    const bool geographic = quantity == Quantity::Latitude || quantity == Quantity::Longitude;
    const UnitAngle angles = GetUtility().project.angle;
    const bool otherForm = geographic && angles != UnitAngle::DegMinSec && angles != UnitAngle::Packed;
    auto* field = addRow(otherForm ? Caption(CLoadStr(Text::FieldTypedInDms).arg(label.text())) : label,
                         new ValueField(quantity));
    m_bindings.bindValue(field, value);
    return field;
}

ValueField* Form::addLength(const Caption& label, double& projectUnits)
{
    return addValue(label, Quantity::Length, projectUnits);
}

ValueField* Form::addAngle(const Caption& label, double& degrees)
{
    return addValue(label, Quantity::Angle, degrees);
}

ValueField* Form::addDirection(const Caption& label, double& azimuth)
{
    return addValue(label, Quantity::Direction, azimuth);
}

namespace {

bool eastFirst()
{
    return GetUtility().axes()[0] == Axis::East;
}

} // namespace

std::array<ValueField*, 2> Form::addPlanValues(const Caption& northLabel, const Caption& eastLabel,
                                               Quantity quantity, double& north, double& east)
{
    if (eastFirst()) {
        ValueField* eastField = addValue(eastLabel, quantity, east);
        return {addValue(northLabel, quantity, north), eastField};
    }
    ValueField* northField = addValue(northLabel, quantity, north);
    return {northField, addValue(eastLabel, quantity, east)};
}

std::array<CStaticEx*, 2> Form::addPlanReadouts(const Caption& northLabel, const Caption& eastLabel,
                                                const QString& north, const QString& east)
{
    if (eastFirst()) {
        CStaticEx* eastReadout = addReadout(eastLabel, east);
        return {addReadout(northLabel, north), eastReadout};
    }
    CStaticEx* northReadout = addReadout(northLabel, north);
    return {northReadout, addReadout(eastLabel, east)};
}

std::array<ValueField*, 3> Form::addCoordinates(double& north, double& east, double& elevation)
{
    const std::array values{&north, &east, &elevation};
    const std::array axes = GetUtility().axes();
    std::array<ValueField*, 3> fields{};
    for (int position = 0; position < std::ssize(axes); ++position) {
        const auto axis = static_cast<std::size_t>(axes[position]);
        const Quantity quantity = axes[position] == Axis::Elevation ? Quantity::Elevation : Quantity::Length;
        fields[axis] = addValue(GetUtility().GetCoordLabel(position), quantity, *values[axis])->setOptional();
    }
    return fields;
}

void Form::makeExclusive(const QList<RadioButton*>& buttons)
{
    auto* group = new QButtonGroup(this);
    for (RadioButton* button : buttons)
        group->addButton(button);
}

void Form::appendRow(const Caption& label, QWidget* field, QWidget* trailer)
{
    auto* caption = new CStaticEx(label, Theme::FontRole::Normal, m_body);
    caption->wrapAnywhere();
    caption->SetTextColor(Theme::kMuted);
    field->setAccessibleName(label.text());
    field->installEventFilter(this);
    m_rows.push_back(
        {.label = caption, .field = field, .cell = field, .startsLine = std::exchange(m_startLine, false)});
    if (trailer)
        addTrailer(field, trailer);
    arrange();
}

void Form::appendWide(QWidget* widget)
{
    widget->installEventFilter(this);
    m_rows.push_back({.field = widget, .cell = widget, .startsLine = std::exchange(m_startLine, false)});
    arrange();
}

void Form::addTrailer(QWidget* field, QWidget* trailer)
{
    Row* row = findRow(field);
    if (!row)
        return;
    if (row->cell == field) {
        m_grid->removeWidget(field);
        row->cell = new QWidget(m_body);
        auto* box = new QHBoxLayout(row->cell);
        box->setContentsMargins({});
        box->setSpacing(Theme::gap());
        box->addWidget(field, 1);
    }
    row->cell->layout()->addWidget(trailer);
    arrange();
}

Form::Row* Form::findRow(const QWidget* field)
{
    const auto row = std::ranges::find(m_rows, field, &Row::field);
    return row == m_rows.end() ? nullptr : &*row;
}

void Form::setRowVisible(QWidget* field, bool visible)
{
    field->setVisible(visible);
}

void Form::setRowEnabled(QWidget* field, bool enabled)
{
    if (const Row* row = findRow(field))
        row->cell->setEnabled(enabled);
    field->setEnabled(enabled);
}

void Form::setLabel(QWidget* field, const Caption& label)
{
    if (const Row* row = findRow(field); row && row->label) {
        row->label->setText(label.text());
        field->setAccessibleName(label.text());
        arrange();
    }
}

// A label follows its field in being shown and enabled.
bool Form::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_body && type == QEvent::LayoutRequest)
        updateGeometry();

    const bool concernsRow =
        type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::EnabledChange;
    Row* row = concernsRow ? findRow(qobject_cast<QWidget*>(watched)) : nullptr;
    if (row && type == QEvent::EnabledChange) {
        if (row->label)
            row->label->setEnabled(row->field->isEnabled());
    } else if (const bool visible = type == QEvent::ShowToParent; row && row->visible != visible) {
        row->visible = visible;
        if (row->label)
            row->label->setVisible(visible);
        if (row->cell != row->field)
            row->cell->setVisible(visible);
        arrange();
    }
    return QScrollArea::eventFilter(watched, event);
}

bool Form::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        arrange();
    return QScrollArea::viewportEvent(event);
}

int Form::labelWidth(int columnWidth) const
{
    int widest = 0;
    for (const Row& row : m_rows) {
        if (row.label)
            widest = qMax(widest, row.label->fontMetrics().size(0, row.label->text()).width());
    }
    return qMin(widest + Theme::gap(), static_cast<int>(columnWidth * m_labelShare));
}

void Form::arrange()
{
    const int columns = m_twoColumns && width() >= CHiDpi::ScaleX(kTwoColumnWidth) ? 2 : 1;
    const int labels = labelWidth(width() / columns);

    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    for (int line = 0; line < m_grid->rowCount(); ++line)
        m_grid->setRowStretch(line, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(kGridColumns - 1, columns - 1);
    m_grid->setColumnMinimumWidth(kColumnsPerRow - 1, columns == 2 ? 2 * Theme::gap() : 0);
    const int fullSpan = columns * kColumnsPerRow - 1;

    int line = -1;
    int column = columns;
    bool stretched = false;
    for (const Row& row : m_rows) {
        if (!row.visible)
            continue;
        const bool sharesLine = row.label || qobject_cast<QCheckBox*>(row.field);
        if (!sharesLine || column == columns || row.startsLine) {
            ++line;
            column = 0;
        }
        const int first = column * kColumnsPerRow;
        if (row.label) {
            row.label->setFixedWidth(labels);
            m_grid->addWidget(row.label, line, first);
            m_grid->addWidget(row.cell, line, first + 1);
        } else {
            m_grid->addWidget(row.cell, line, first, 1, sharesLine ? 2 : fullSpan);
        }
        column = sharesLine ? column + 1 : columns;
        if (row.field->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) {
            m_grid->setRowStretch(line, 1);
            stretched = true;
        }
    }
    m_grid->setRowStretch(line + 1, stretched ? 0 : 1);
    updateGeometry();
}

QSize Form::sizeHint() const
{
    const QSize wanted = m_body->sizeHint();
    return {wanted.width(), m_body->hasHeightForWidth() ? m_body->heightForWidth(width()) : wanted.height()};
}

QSize Form::minimumSizeHint() const
{
    return {2 * Theme::touchSize(), qMin(sizeHint().height(), 2 * Theme::touchSize() + Theme::gap())};
}
