#include "platform/landxml/Enumerations.h"

std::span<const char* const> xmlNames(StateType)
{
    static constexpr const char* kNames[] = {"", "abandoned", "destroyed", "existing", "proposed"};
    return kNames;
}

std::span<const char* const> xmlNames(SurveyRole)
{
    // LandXML's "staked out" is the point stored at the stake. A design point that has been staked stays a
    // design point to a reader, so it is written as one; read back, "staked out" is a point stored at a
    // stake.
    static constexpr const char* kNames[] = {
        "",           "measured",         "to stake out",       "to stake out",
        "calculated", "assistance point", "user entered point", "control point",
        "staked out"};
    return kNames;
}

std::span<const char* const> xmlNames(DtmAttribute)
{
    static constexpr const char* kNames[] = {
        "",          "determinebyfeature", "donotinclude", "spot",     "spotandbreak", "void",
        "drapevoid", "breakvoid",          "island",       "boundary", "contour",      "feature",
        "ground",    "xsection",           "user",         "null"};
    return kNames;
}

std::span<const char* const> xmlNames(SurveyType)
{
    static constexpr const char* kNames[] = {"", "monument", "control", "sideshot"};
    return kNames;
}

std::span<const char* const> xmlNames(PointGeometry)
{
    static constexpr const char* kNames[] = {"", "point", "curve"};
    return kNames;
}
