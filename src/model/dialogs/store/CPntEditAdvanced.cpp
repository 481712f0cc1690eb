#include "model/dialogs/store/CPntEditAdvanced.h"

#include "model/dialogs/store/texts.h"
#include "model/points/PointAttributeNames.h"
#include "ui/form/Form.h"

namespace {

constexpr double kLargestZone = 999'999'999;

template <class Value>
void addAttribute(Form& form, TextId label, Value& value)
{
    Form::Choices<Value> choices;
    for (const AttributeName<Value>& name : attributeNames(value))
        choices.push_back({name.text, name.value});
    form.addChoice(label, value, choices);
}

} // namespace

CPntEditAdvanced::CPntEditAdvanced(const PointAttributes& attributes, const QString& timeStamp)
    : CZVDialog(Text::PointAdvancedTitle, "store_edit_points.htm"), m_attributes(attributes),
      m_zone(attributes.zone)
{
    addAttribute(form(), Text::PointAdvancedRole, m_attributes.role);
    addAttribute(form(), Text::PointAdvancedDtm, m_attributes.dtm);
    addAttribute(form(), Text::PointAdvancedSurveyType, m_attributes.surveyType);
    addAttribute(form(), Text::PointAdvancedGeometry, m_attributes.geometry);
    form().addNumber(Text::PointAdvancedZone, m_zone, 0)->setRange(0, kLargestZone);
    if (!timeStamp.isEmpty())
        form().addReadout(Text::PointAdvancedStored, QString(timeStamp).replace(u'T', u' '));

    connect(&form(), &Form::changed, this, [this] {
        m_zone = std::trunc(m_zone);
        form().refresh();
    });
}

PointAttributes CPntEditAdvanced::attributes() const
{
    PointAttributes chosen = m_attributes;
    chosen.zone = static_cast<int>(m_zone);
    return chosen;
}
