#pragma once

#include "gnss/drivers/common/CommandCounts.h"

/// What the Ledmore driver's files share about the "#sic" commands they send.
namespace Sic {

using DriverCommands::countOf;
using DriverCommands::isOneOf;
using DriverCommands::number;

} // namespace Sic
