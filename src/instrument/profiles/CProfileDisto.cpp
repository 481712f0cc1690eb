/*
 * Stores and reloads a distance-meter profile, adding the wireless network and the connection type
 * to the shared part.
 */
#include "instrument/profiles/CProfileDisto.h"

#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"

void CProfileDisto::ReadXml(XmlHandle profile)
{
    readCommon(profile);
    const XmlHandle network = profile.GetChildElement(u"WifiNetworkInfo"_s);
    network.GetTextElement(u"Ssid"_s, wifi.Ssid);
    network.GetBoolElement(u"Secured"_s, wifi.Secured);
    profile.GetIntElement(u"ConnType"_s, ConnType);
}

void CProfileDisto::WriteXml(XmlHandle parent, int index) const
{
    // The remaining values go into the element returned here, beside the shared ones, and not into
    // `parent`.
    const XmlHandle profile = writeCommon(parent, index);
    const XmlHandle network = profile.AddElement(u"WifiNetworkInfo"_s);
    network.AddTextElement(u"Ssid"_s, wifi.Ssid);
    network.AddBoolElement(u"Secured"_s, wifi.Secured);
    profile.AddIntElement(u"ConnType"_s, ConnType);
}
