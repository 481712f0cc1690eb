#pragma once

#include "ui/controls/CComboEx.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <vector>

class CEditEx;
class ValueField;

/// One entry of a list or of a set of radio buttons.
template <class Value>
struct FormChoice {
    Caption text;
    Value value;
};

template <class Value>
using FormChoices = std::vector<FormChoice<std::type_identity_t<Value>>>;

/// Ties controls to variables: a control shows its variable, and writes it as soon as the user commits a
/// change. The variables must outlive the controls' use.
class FieldBindings : public QObject {
    Q_OBJECT

public:
    void bindText(CEditEx* field, QString& text);
    void bindValue(ValueField* field, double& value);
    void bindInteger(ValueField* field, int& value);
    void bindCheck(QAbstractButton* box, bool& checked);

    /// Fills the list and binds it to an integer, a bool or an enumerator.
    template <class Value>
    void bindChoice(CComboEx* combo, Value& value, const FormChoices<Value>& choices)
    {
        for (const auto& choice : choices)
            combo->AddItem(choice.text, choice.value);
        bind(
            combo, &CComboEx::chosen,
            [combo, &value] { combo->setCurrentIndex(combo->findData(static_cast<qlonglong>(value))); },
            [combo, &value] { value = combo->GetSelItemData<Value>(); });
    }

    template <class Value>
    void bindRadio(QAbstractButton* button, Value& value, Value own)
    {
        bind(
            button, &QAbstractButton::clicked, [button, &value, own] { button->setChecked(value == own); },
            [&value, own] { value = own; });
    }

    /// Unbinds the controls inside `part`.
    void forget(const QWidget& part);

    /// Runs `update` now, after every change by the user and on every refresh.
    void onChange(const std::function<void()>& update);
    /// Shows the variables again.
    void refresh();
    /// Tells of a change in a control that is not bound.
    void announceChange(QWidget* field);

signals:
    /// The variable has been written by now.
    void changed(QWidget* field);

private:
    struct Binding {
        QPointer<QWidget> field;
        std::function<void()> show;
    };

    template <class Widget, class Signal>
    void bind(Widget* field, Signal edited, std::function<void()> show, std::function<void()> store)
    {
        show();
        m_bindings.push_back({field, std::move(show)});
        connect(field, edited, this, [this, field, store = std::move(store)] {
            store();
            announceChange(field);
        });
    }

    void runUpdaters();

    std::vector<Binding> m_bindings;
    std::vector<std::function<void()>> m_updaters;
    bool m_updating = false;
};
