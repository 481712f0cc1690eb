/*
 * Binds three tolerance fields directly to the station's profile and replaces a negative entry by
 * its absolute value as soon as the form reports a change.
 */
#include "tsui/config/CT2CfgToleranceDlg.h"

#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "tsui/config/texts.h"
#include "ui/form/Form.h"

#include <cmath>

namespace {

constexpr int kSecondsDecimals = 1;

} // namespace

CT2CfgToleranceDlg::CT2CfgToleranceDlg() : CZVDialog(Text::TolerancesTitle, "measurement_tolerance.htm")
{
    useCloseButtonOnly();
    // The fields and the handler keep references into this profile, so it must remain the same
    // living object for as long as the dialog is open.
    CProfileT2& profile = T2::instance().GetTsProfile();
    form().addNumber(Text::ToleranceHorizontal, profile.horzAngleTolerance, kSecondsDecimals, u"\""_s);
    form().addNumber(Text::ToleranceVertical, profile.vertAngleTolerance, kSecondsDecimals, u"\""_s);
    form().addValue(Text::ToleranceDistance, Quantity::Metres, profile.distanceTolerance);
    // A tolerance holds either way: a negative one is its size.
    connect(&form(), &Form::changed, this, [this, &profile] {
        for (double* value :
             {&profile.horzAngleTolerance, &profile.vertAngleTolerance, &profile.distanceTolerance})
            *value = std::abs(*value);
    });
}
