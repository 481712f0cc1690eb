#pragma once

#include "instrument/models/TsModelRows.h"
#include "instrument/protocols/InstrumentState.h"
#include "instrument/ts/TsTypes.h"

/// What a model's own error code means; none when the code, or the model, has no text.
[[nodiscard]] std::optional<QString> GetErrorText(const ModelEntry& model, int code);

/// The message for a failed operation; none for a success and for the user's own Cancel.
[[nodiscard]] std::optional<OperationError> describeFailure(const ModelEntry& model, TsOutcome failure);
