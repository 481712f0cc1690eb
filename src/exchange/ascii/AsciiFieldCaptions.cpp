/*
 * Turns export field ids into column captions, and from the captions decides which ids can be
 * chosen. Ids 2 to 4 follow the project's coordinate order and are asked for at each call; the
 * others come from a fixed table. An id without a caption cannot be chosen, so a table entry is
 * what makes an id available.
 */
#include "exchange/ascii/AsciiFieldCaptions.h"

#include "exchange/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <array>

namespace {

struct Caption {
    int id;
    TextId text;
};

constexpr Caption kCaptions[] = {
    {1, Text::FieldPointId},
    {5, Text::FieldCode},
    {6, Text::FieldNote},
    {7, Text::FieldLatitude},
    {8, Text::FieldLongitude},
    {9, Text::FieldHeight},
    {10, Text::FieldPrecisionN},
    {11, Text::FieldPrecisionE},
    {12, Text::FieldPrecisionV},
    {13, Text::FieldObservations},
    {14, Text::FieldSolution},
    {15, Text::FieldPdopLimit},
    {16, Text::FieldSatelliteMin},
    {17, Text::FieldStdDevH},
    {18, Text::FieldStdDevV},
    {19, Text::FieldReferenceId},
    {20, Text::FieldReferenceLat},
    {21, Text::FieldReferenceLon},
    {22, Text::FieldReferenceHgt},
    {23, Text::FieldReferenceFmt},
    {24, Text::FieldAntenna},
    {25, Text::FieldAntennaTrue},
    {26, Text::FieldAntennaMeas},
    {27, Text::FieldArpVertical},
    {28, Text::FieldArpHorizontal},
    {29, Text::FieldCalibrationId},
    {30, Text::FieldCalibrationL1},
    {31, Text::FieldCalibrationL2},
    {32, Text::FieldEpochTime},
    {33, Text::FieldDate},
    {34, Text::FieldPpStart},
    {35, Text::FieldPpStartTime},
    {36, Text::FieldPpStop},
    {37, Text::FieldPpStopTime},
    {38, Text::FieldMeasurementType},
    {59, Text::FieldMountPoint},
    {60, Text::FieldLoggingRate},
};

} // namespace

QString GetAsciiFieldCaption(int id)
{
    // The labels count from 0, so id 2 asks for label 0 and id 4 for label 2.
    if (id >= 2 && id <= 4)
        return GetUtility().GetCoordLabel(id - 2);
    for (const Caption& caption : kCaptions) {
        if (caption.id == id)
            return CLoadStr(caption.text);
    }
    return {};
}

bool isChoosableField(int id)
{
    // An id above kLastFieldId is refused even with a caption, so a longer table needs a higher
    // constant. Id 45 is within the limits but has no caption, and is refused too.
    return id >= 1 && id <= kLastFieldId && !GetAsciiFieldCaption(id).isEmpty();
}
