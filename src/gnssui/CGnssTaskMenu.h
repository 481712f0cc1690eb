#pragma once

/// The GNSS task menu: the receiver's position, information, satellites and correction link, and its
/// output rate. Entries that need a receiver are disabled while none is connected.
namespace CGnssTaskMenu {
void show();
} // namespace CGnssTaskMenu
