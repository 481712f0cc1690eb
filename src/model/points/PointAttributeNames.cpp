/*
 * Holds one constant table per attribute type, pairing each value on offer with the id of its
 * text. The unnamed parameter only selects the overload by its type, which lets the
 * attributeText() template use one function name for every attribute. A returned span refers to a
 * static array, so callers may keep it, and attributeText() searches it from the front for the
 * first row with the value.
 */
#include "model/points/PointAttributeNames.h"

#include "model/points/texts.h"

std::span<const AttributeName<SurveyRole>> attributeNames(SurveyRole)
{
    static constexpr AttributeName<SurveyRole> kNames[] = {
        {SurveyRole::None, Text::PointAttributeNone},
        {SurveyRole::Assistance, Text::PointRoleAssistance},
        {SurveyRole::Calculated, Text::PointRoleCalculated},
        {SurveyRole::Control, Text::PointRoleControl},
        {SurveyRole::Measured, Text::PointRoleMeasured},
        {SurveyRole::Staked, Text::PointRoleStaked},
        {SurveyRole::StoredWhileStaking, Text::PointRoleStoredWhileStaking},
        {SurveyRole::ToStake, Text::PointRoleToStake},
        {SurveyRole::Entered, Text::PointRoleEntered},
    };
    return kNames;
}

std::span<const AttributeName<DtmAttribute>> attributeNames(DtmAttribute)
{
    // A value without a row here gets an empty text from attributeText().
    static constexpr AttributeName<DtmAttribute> kNames[] = {
        {DtmAttribute::Null, Text::PointAttributeNone},
        {DtmAttribute::ByFeature, Text::PointDtmByFeature},
        {DtmAttribute::Ground, Text::PointDtmGround},
        {DtmAttribute::Excluded, Text::PointDtmExcluded},
    };
    return kNames;
}

std::span<const AttributeName<SurveyType>> attributeNames(SurveyType)
{
    static constexpr AttributeName<SurveyType> kNames[] = {
        {SurveyType::None, Text::PointAttributeNone},
        {SurveyType::Adjusted, Text::PointTypeAdjusted},
        {SurveyType::Monument, Text::PointTypeMonument},
        {SurveyType::Computed, Text::PointTypeComputed},
    };
    return kNames;
}

std::span<const AttributeName<PointGeometry>> attributeNames(PointGeometry)
{
    // Static, because the returned span does not own the rows and would dangle over a local array.
    static constexpr AttributeName<PointGeometry> kNames[] = {
        {PointGeometry::None, Text::PointAttributeNone},
        {PointGeometry::Point, Text::PointGeometryCorner},
        {PointGeometry::Curve, Text::PointGeometryCurve},
    };
    return kNames;
}
