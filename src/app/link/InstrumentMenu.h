#pragma once

#include <QtGlobal>

class QMenu;

/// The instrument popup: for each bit of `mask` that is set, in a fixed order, one line whose action data is
/// the id its caller acts on; then a separator and a line of id 0 that dismisses the menu.
namespace InstrumentMenu {

void BuildInstrumentMenu(quint32 mask, QMenu& menu);

} // namespace InstrumentMenu
