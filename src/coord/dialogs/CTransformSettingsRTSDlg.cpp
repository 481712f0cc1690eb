/*
 * Shows a similarity fitted to the given control and refits it whenever the form changes. The
 * scale option is the one input; shifts, rotation and scale are results and therefore read-only.
 */
#include "coord/dialogs/CTransformSettingsRTSDlg.h"

#include "coord/dialogs/texts.h"
#include "ui/form/Form.h"

// The form and the callback keep references to both arguments, so they must outlive the dialog.
// Changes go straight into the caller's similarity, with no copy that a Cancel could drop.
CTransformSettingsRTSDlg::CTransformSettingsRTSDlg(CTransSimilarity& similarity, const CTransControl& control)
    : CZVDialog(Text::TransformTitle, "transformation_parameters.htm")
{
    constexpr int kRotationDecimals = 5, kScaleDecimals = 10;
    SetButtonLayout(ButtonLayout::OkOnly);
    form().addGroup(Text::TransformSimilarityGroup);
    form().addCheck(Text::TransformCalculateScale, similarity.calculateScale);
    const auto [shiftNorth, shiftEast] =
        form().addPlanValues(Text::TransformShiftNorth, Text::TransformShiftEast, Quantity::Metres,
                             similarity.translation.north, similarity.translation.east);
    for (ValueField* field :
         {shiftNorth, shiftEast,
          form().addValue(Text::TransformShiftHeight, Quantity::Metres, similarity.translation.elev),
          form().addAngle(Text::TransformRotation, similarity.rotation)->setDecimals(kRotationDecimals),
          form().addNumber(Text::TransformScale, similarity.scale, kScaleDecimals)})
        field->SetReadOnly();

    connect(&form(), &Form::changed, this, [this, &similarity, &control] {
        succeeded(similarity.CalculateSimilarity(control));
        form().refresh();
    });
}
