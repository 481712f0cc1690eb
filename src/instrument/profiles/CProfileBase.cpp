/*
 * Holds the part that both kinds of profile share and moves it to and from XML. A derived profile
 * calls `readCommon` or `writeCommon` first and then handles its own children. Reading goes
 * through the checks of `SetMode` and `SetHeight`, so a bad mode or an undefined height in a file
 * leaves the present value standing.
 */
#include "instrument/profiles/CProfileBase.h"

#include "instrument/profiles/texts.h"
#include "platform/base/Defined.h"
#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr int kHeightCount = 3;
// The position ties an element name to its label and its stored height, so the three lists must
// keep the same order.
constexpr const char* kHeightElements[kHeightCount] = {"RL_A", "RL_B", "RL_C"};
constexpr TextId kHeightLabels[kHeightCount] = {Text::LocatorHeightA, Text::LocatorHeightB,
                                                Text::LocatorHeightC};

// Callers count heights from 1, because mode 0 means none; the arrays are read at `index - 1`.
bool isHeightIndex(int index)
{
    return index >= 1 && index <= kHeightCount;
}

} // namespace

void CTH_Data::SetMode(int mode)
{
    if (mode == 0 || isHeightIndex(mode))
        m_mode = mode;
}

double CTH_Data::GetHeight(int index) const
{
    return isHeightIndex(index) ? m_heights[index - 1] : 0;
}

void CTH_Data::SetHeight(int index, double height)
{
    if (isHeightIndex(index) && defined(height))
        m_heights[index - 1] = height;
}

QString CTH_Data::GetHeightText(int index) const
{
    if (!isHeightIndex(index))
        return CLoadStr(m_autoLoc ? Text::LocatorAutomatic : Text::LocatorManual);
    return CLoadStr(kHeightLabels[index - 1]).arg(GetUtility().formatMetres(GetHeight(index)));
}

void CTH_Data::ReadXml(XmlHandle element)
{
    for (int index = 1; index <= kHeightCount; ++index) {
        // Starting from undefined makes a missing element harmless: `SetHeight` ignores it and the
        // height stays.
        double height = kUndefined;
        element.GetDoubleElement(QLatin1String(kHeightElements[index - 1]), height);
        SetHeight(index, height);
    }
    // Starts from the present mode, so that a file without the element changes nothing.
    int mode = m_mode;
    element.GetIntElement(u"RL_MODE"_s, mode);
    SetMode(mode);
    element.GetBoolElement(u"AutoLoc"_s, m_autoLoc);
}

void CTH_Data::WriteXml(XmlHandle element) const
{
    for (int index = 0; index < kHeightCount; ++index)
        element.AddDoubleElement(QLatin1String(kHeightElements[index]), m_heights[index]);
    element.AddIntElement(u"RL_MODE"_s, m_mode);
    element.AddBoolElement(u"AutoLoc"_s, m_autoLoc);
}

void CProfileBase::readCommon(XmlHandle profile)
{
    profile.GetTextElement(u"Description"_s, Description);
    Description.truncate(kLongestDescription);
    profile.GetIntElement(u"Model"_s, Model);
    for (const XmlHandle port : profile.children(u"Port"_s)) {
        // A port without the attribute keeps -1 and is skipped, as is one numbered 2 or more,
        // since there are two links.
        int index = -1;
        port.GetIntAttribute(u"COMSetting"_s, index);
        if (index >= 0 && index < std::ssize(links))
            links[index].ReadXml(port);
    }
    locator.ReadXml(profile.GetChildElement(u"PegworkLocatorTargetHeight"_s));
}

XmlHandle CProfileBase::writeCommon(XmlHandle parent, int index) const
{
    const XmlHandle profile = parent.AddElement(u"Profile"_s);
    profile.SetIntAttribute(u"Index"_s, index);
    profile.AddTextElement(u"Description"_s, Description);
    // The file holds the code as a signed number.
    profile.AddIntElement(u"Model"_s, static_cast<qint32>(Model));
    for (int link = 0; link < std::ssize(links); ++link)
        links[link].WriteXml(profile, link);
    locator.WriteXml(profile.AddElement(u"PegworkLocatorTargetHeight"_s));
    // The caller needs the new element to append the children of its own kind.
    return profile;
}
