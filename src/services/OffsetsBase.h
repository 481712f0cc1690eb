#pragma once

#include "services/Service.h"

#include <QString>

/// What a measurement is corrected for.
enum class OffsetKind { TotalStation = 0, Gnss = 1 };

/// The offsets that the next measurements are corrected by, as the folders below the measuring tools see
/// them. For the UI thread only.
class OffsetsBase : public Service<OffsetsBase> {
public:
    virtual ~OffsetsBase() = default;

    /// Which offsets of that kind are set, for a button: "F - U " for a total station, "H -" for GNSS. It
    /// names them whether or not they are switched on.
    [[nodiscard]] virtual QString GetSummaryText(OffsetKind kind) const = 0;
    /// Whether any offset of that kind is set and they are on.
    [[nodiscard]] virtual bool HasOffsets(OffsetKind kind) const = 0;
    /// Lets the user edit the offsets of that kind in their dialog. True when they were changed with OK.
    virtual bool EditOffsets(OffsetKind kind) = 0;

protected:
    OffsetsBase() = default;
    OffsetsBase(const OffsetsBase& other) = default;
    OffsetsBase& operator=(const OffsetsBase& other) = default;
};
