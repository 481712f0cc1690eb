#pragma once

#include "platform/landxml/Enumerations.h"
#include "ui/dialogs/CZVDialog.h"

/// What is stored with a point besides its name, code, note and position.
struct PointAttributes {
    SurveyRole role = SurveyRole::None;
    DtmAttribute dtm = DtmAttribute::ByFeature;
    SurveyType surveyType = SurveyType::None;
    PointGeometry geometry = PointGeometry::Point;
    int zone = 0;
};

/// The advanced page of the store dialog. A value that its list does not offer shows no selection and is
/// kept.
class CPntEditAdvanced : public CZVDialog {
public:
    /// `timeStamp` is empty for a point that has not been stored.
    CPntEditAdvanced(const PointAttributes& attributes, const QString& timeStamp);

    [[nodiscard]] PointAttributes attributes() const;

private:
    PointAttributes m_attributes;
    double m_zone;
};
