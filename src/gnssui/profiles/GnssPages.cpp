/*
 * Gives the profile pages shared access to the configuration, the receiver control and the
 * settings file, coping with the absence of the last two.
 */
#include "gnssui/profiles/GnssPages.h"
#include "platform/base/Strings.h"

#include "gnssui/profiles/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/settings/CSettingsXML.h"

namespace GnssProfilePages {

CGPSConfig& config()
{
    return CGPSConfig::instance();
}

G2ReceiverControl* receiver()
{
    return G2ReceiverControl::find();
}

G2ReceiverControl* receiverOrSay(const QString& title)
{
    G2ReceiverControl* control = receiver();
    if (control && control->hasReceiver())
        return control;
    Prompt::message(title, Text::NoReceiverConnected);
    return nullptr;
}

bool receiverActive()
{
    const G2ReceiverControl* control = receiver();
    return control && control->IsReceiverActive();
}

void validateAndSave()
{
    // Validation comes first so that the file receives the corrected profile. Without a settings
    // object the profile is still corrected in memory.
    config().Validate();
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
}

} // namespace GnssProfilePages
