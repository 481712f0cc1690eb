#pragma once

#include "instrument/models/TsModelRows.h"
#include "instrument/protocols/InstrumentState.h"

#include <QByteArrayList>

/// The commands that read a model's instrument settings; none for a model without.
[[nodiscard]] QByteArrayList settingsQueries(const ModelEntry& model);

/// The commands that turn the settings `from` into the settings `to`.
[[nodiscard]] QByteArrayList settingsChanges(const ModelEntry& model, const InstrumentSettings& from,
                                             const InstrumentSettings& to);
