#pragma once

#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2ReceiverControl.h"

class QWidget;

/// The pages of the GNSS profile editor and the launchers that open them. Each launcher shows its page over
/// the window and returns when it has closed; the profile pages edit the current profile in place.
namespace GnssProfilePages {

/// The button grid of pages that fit the profile's kind and receiver; it returns when the user closes it.
void EditProfile();
/// Receiver make, model and the link to it; connects and disconnects.
void ShowSensorPage();
void ShowAntennaPage();
void ShowReferencePage();
void ShowAutoRecordPage();
/// One of the three tolerance modes, 0..2.
void ShowTolerancePage(int mode);
void ShowModemPage();
/// The correction link; `reconfigure` stops a running link first.
void ShowLinkPage(bool reconfigure);
void SelectToleranceMode();
/// The receiver's own radio dialog, or the radio and L-band page, for link kind 4 or 32.
void ShowRadioSettings(int linkKind);

// What the pages share

[[nodiscard]] CGPSConfig& config();
/// Null while there is no GNSS manager.
[[nodiscard]] G2ReceiverControl* receiver();
/// A connected receiver, or a message on the screen that there is none.
[[nodiscard]] G2ReceiverControl* receiverOrSay(const QString& title);
[[nodiscard]] bool receiverActive();
/// Makes the profile fit its receiver and writes "Settings.xml".
void validateAndSave();

} // namespace GnssProfilePages
