#pragma once

#include "gnss/base/G2Types.h"

#include <QByteArray>

#include <algorithm>
#include <initializer_list>
#include <span>

/// What the drivers of the text-command receivers share about the commands they send.
namespace DriverCommands {

/// Whether `model` is one of `models`.
[[nodiscard]] inline bool isOneOf(quint32 model, std::span<const quint32> models)
{
    return std::ranges::find(models, model) != models.end();
}

/// How many of the commands failed; they were sent in the order listed.
[[nodiscard]] inline int countOf(std::initializer_list<CommandResult> results)
{
    return int(std::ranges::count_if(results, [](CommandResult r) { return r != CommandResult::Pass; }));
}
[[nodiscard]] inline int countOf(CommandResult result)
{
    return countOf({result});
}

/// A value with `decimals` places, as the receiver takes it.
[[nodiscard]] inline QByteArray number(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

} // namespace DriverCommands
