#include "ui/form/FieldBindings.h"

#include "ui/form/ValueField.h"

#include <utility>

void FieldBindings::bindText(CEditEx* field, QString& text)
{
    bind(
        field, &CEditEx::committed, [field, &text] { field->setText(text); },
        [field, &text] { text = field->text(); });
}

void FieldBindings::bindValue(ValueField* field, double& value)
{
    bind(
        field, &ValueField::valueEntered, [field, &value] { field->setValue(value); },
        [field, &value] { value = field->value(); });
}

void FieldBindings::bindInteger(ValueField* field, int& value)
{
    bind(
        field, &ValueField::valueEntered, [field, &value] { field->setValue(value); },
        [field, &value] { value = static_cast<int>(field->value()); });
}

void FieldBindings::bindCheck(QAbstractButton* box, bool& checked)
{
    bind(
        box, &QAbstractButton::clicked, [box, &checked] { box->setChecked(checked); },
        [box, &checked] { checked = box->isChecked(); });
}

void FieldBindings::forget(const QWidget& part)
{
    std::erase_if(m_bindings, [&](const Binding& binding) {
        if (binding.field && !part.isAncestorOf(binding.field))
            return false;
        if (binding.field)
            binding.field->disconnect(this);
        return true;
    });
}

void FieldBindings::onChange(const std::function<void()>& update)
{
    m_updaters.push_back(update);
    update();
}

void FieldBindings::refresh()
{
    for (const Binding& binding : m_bindings) {
        if (binding.field)
            binding.show();
    }
    runUpdaters();
}

void FieldBindings::announceChange(QWidget* field)
{
    emit changed(field);
    runUpdaters();
}

void FieldBindings::runUpdaters()
{
    // An updater may well call refresh.
    if (std::exchange(m_updating, true))
        return;
    for (const auto& update : std::vector(m_updaters))
        update();
    m_updating = false;
}
