#pragma once

#include "platform/base/Strings.h"

#include <QString>

/// What the code library says about one feature code.
struct FeatureControl {
    static constexpr int kLongestText = 50;
    static constexpr int kDefaultSymbol = 2; ///< A plus sign.

    QString code; ///< Empty for the library's default feature.
    QString description;
    bool connect = false; ///< Points of this code are joined into linework...
    bool spline = false;  ///< ...by a spline instead of straight lines.
    QString lineLayer = u"0"_s;
    int lineColour = 0; ///< Colours are indices of the CAD palette.
    int markerSymbol = kDefaultSymbol;
    double markerSize =
        defaultMarkerSize(); ///< As in the file: a scene marker size times the screen's scale.
    int markerColour = 0;
    bool excludedFromSurface = false;
    int zone = 0; ///< Given to points whose code is picked from the library.

    [[nodiscard]] static double defaultMarkerSize();
};
