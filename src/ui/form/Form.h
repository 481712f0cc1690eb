#pragma once

#include "ui/Caption.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/form/FieldBindings.h"
#include "ui/form/ValueField.h"

#include <QScrollArea>

#include <array>
#include <functional>
#include <vector>

class ButtonRow;
class QGridLayout;

/// Labelled rows that fit themselves to the screen and scroll when there are too many.
///
/// A row that is given a variable is *bound* to it: it shows the variable, and writes it as soon as the user
/// commits a change. Bind a working copy that lives as long as the dialog, and call refresh after changing
/// it from code.
class Form : public QScrollArea {
    Q_OBJECT

public:
    template <class Value>
    using Choices = FormChoices<Value>;

    explicit Form(QWidget* parent = nullptr);

    /// The largest share of a column's width that the labels take unless told otherwise.
    static constexpr double kLabelShare = 0.44;

    /// Puts two labelled rows side by side where the form is wide enough.
    void setTwoColumns(bool two = true);
    /// The labels take at most this share of a column's width, and a longer label wraps: a narrow form
    /// whose fields hold long values gives its labels less.
    void setLabelShare(double share);
    /// In two columns, the next row begins a line of its own, so that pairs such as east and north stay
    /// side by side.
    void startLine() { m_startLine = true; }

    /// A heading for the rows that follow.
    CStaticEx* addGroup(const Caption& heading);
    /// A wrapping line of explanation.
    CStaticEx* addNote(const Caption& text);
    /// A value that is only shown.
    CStaticEx* addReadout(const Caption& label, const QString& text = {});
    ButtonRow* addButtons();

    /// Any control, with an optional button after it.
    template <class Widget>
    Widget* addRow(const Caption& label, Widget* field, QWidget* trailer = nullptr)
    {
        appendRow(label, field, trailer);
        return field;
    }
    /// Any control, across the whole form.
    template <class Widget>
    Widget* addWide(Widget* widget)
    {
        appendWide(widget);
        return widget;
    }
    /// Puts a button after the field of an existing row.
    void addTrailer(QWidget* field, QWidget* trailer);

    CEditEx* addText(const Caption& label, QString& text, EditKind kind = EditKind::Plain);
    CEditEx* addPassword(const Caption& label, QString& text);
    CEditEx* addPointName(const Caption& label, QString& name);
    CheckBox* addCheck(const Caption& caption, bool& checked);
    ValueField* addInteger(const Caption& label, int& value, int minimum = std::numeric_limits<int>::min(),
                           int maximum = std::numeric_limits<int>::max());
    ValueField* addNumber(const Caption& label, double& value, int decimals, const QString& unit = {});
    ValueField* addValue(const Caption& label, Quantity quantity, double& value);
    ValueField* addLength(const Caption& label, double& projectUnits);
    ValueField* addAngle(const Caption& label, double& degrees);
    ValueField* addDirection(const Caption& label, double& azimuth);
    /// Two rows of a plan position or a pair of north and east values, placed in the project's coordinate
    /// order; returned as north and east.
    std::array<ValueField*, 2> addPlanValues(const Caption& northLabel, const Caption& eastLabel,
                                             Quantity quantity, double& north, double& east);
    /// Two readouts of a plan position, placed in the project's coordinate order; returned as north and east.
    std::array<CStaticEx*, 2> addPlanReadouts(const Caption& northLabel, const Caption& eastLabel,
                                              const QString& north, const QString& east);
    /// Three rows, labelled and ordered as the project does coordinates. They are returned as north, east
    /// and elevation, and may be emptied.
    std::array<ValueField*, 3> addCoordinates(double& north, double& east, double& elevation);

    /// A drop-down list bound to an integer, a bool or an enumerator.
    template <class Value>
    CComboEx* addChoice(const Caption& label, Value& value, const Choices<Value>& choices)
    {
        auto* combo = addRow(label, new CComboEx);
        m_bindings.bindChoice(combo, value, choices);
        return combo;
    }

    /// One radio button a row, bound like addChoice.
    template <class Value>
    QList<RadioButton*> addRadios(Value& value, const Choices<Value>& choices)
    {
        QList<RadioButton*> buttons;
        for (const auto& choice : choices) {
            auto* button = addWide(new RadioButton(choice.text));
            m_bindings.bindRadio(button, value, choice.value);
            buttons << button;
        }
        makeExclusive(buttons);
        return buttons;
    }

    /// Runs `update` now, after every change by the user and on every refresh: the place to enable rows
    /// and to recompute readouts.
    void onChange(const std::function<void()>& update) { m_bindings.onChange(update); }
    /// Shows the bound variables again.
    void refresh() { m_bindings.refresh(); }

    // These take the control that an add function returned, and act on its label too.
    void setRowVisible(QWidget* field, bool visible);
    void setRowEnabled(QWidget* field, bool enabled);
    void setLabel(QWidget* field, const Caption& label);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// The user changed a bound row; its variable has been written.
    void changed(QWidget* field);

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr; ///< null for a row across the form
        QWidget* field = nullptr;
        QWidget* cell = nullptr; ///< the field, or the box that holds it and its trailer
        bool visible = true;
        bool startsLine = false;
    };

    void appendRow(const Caption& label, QWidget* field, QWidget* trailer);
    void appendWide(QWidget* widget);
    void makeExclusive(const QList<RadioButton*>& buttons);
    [[nodiscard]] Row* findRow(const QWidget* field);
    [[nodiscard]] int labelWidth(int columnWidth) const;
    void arrange();

    QWidget* m_body;
    QGridLayout* m_grid;
    std::vector<Row> m_rows;
    FieldBindings m_bindings;
    bool m_twoColumns = false;
    bool m_startLine = false;
    double m_labelShare = kLabelShare;
};
