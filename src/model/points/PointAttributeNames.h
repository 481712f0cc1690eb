#pragma once

#include "platform/base/TextCatalogue.h"
#include "platform/landxml/Enumerations.h"

#include <algorithm>
#include <span>

/// A value of a point attribute and what the user calls it.
template <class Value>
struct AttributeName {
    Value value;
    TextId text;
};

// The values that the user can choose, in the order they are offered.
[[nodiscard]] std::span<const AttributeName<SurveyRole>> attributeNames(SurveyRole);
[[nodiscard]] std::span<const AttributeName<DtmAttribute>> attributeNames(DtmAttribute);
[[nodiscard]] std::span<const AttributeName<SurveyType>> attributeNames(SurveyType);
[[nodiscard]] std::span<const AttributeName<PointGeometry>> attributeNames(PointGeometry);

/// Empty for a value that is not among those.
template <class Value>
[[nodiscard]] QString attributeText(Value value)
{
    const auto names = attributeNames(value);
    const auto found = std::ranges::find(names, value, &AttributeName<Value>::value);
    return found == names.end() ? QString() : CLoadStr(found->text);
}
