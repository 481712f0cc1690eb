#pragma once

#include "gnss/base/G2Base.h"

/// What the drivers of the key-path receivers share: sending a line, the receiver information, occupation
/// marks, the RTK reset, corrections in the receiver's frames and the baseline of each epoch.
class G2KeyPath : public G2Base {
public:
    using G2Base::G2Base;

    /// Stops the stream when `mode` is 1; the receiver stays on.
    bool PowerOff(int mode) override;
    /// "SET,DEVICE.POWEROFF".
    bool SwitchOff() override;
    /// These receivers keep no reset or work mode of their own to clear: both have nothing to do.
    bool Reset() override { return true; }
    bool ClearWorkMode() override { return true; }
    /// "SET,GPS.ELE_MASK,%d", without waiting.
    bool SetElevationMask() override;
    /// "GETALL": the receiver answers with one GET reply per key.
    bool QueryReceiverInfo() override;
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    /// A time-out counts as done; only a refusal fails.
    bool ResetRTKEngine() override;
    /// The corrections in frames; false when they could not be written.
    bool WriteCorrections(QByteArrayView bytes) override;

    /// Sends one line and waits `timeoutSeconds` (-1 the default, 0 not at all).
    CommandResult send(QByteArrayView line, int timeoutSeconds = -1, int attempts = 1, int pauseMs = 1000);
    /// Sends a line with an operand that came from the user: refused, and not sent, when the operand could
    /// change the command.
    CommandResult sendWith(QByteArrayView command, const QString& operand, int timeoutSeconds = -1);

protected:
    /// Rover minus base, geocentric, into the working record's baseline; zero without a link or a base.
    /// False when there is no baseline.
    bool ComputeBaseline();
    /// Decides whether an "@GNSS" line answers the pending command.
    [[nodiscard]] std::optional<CommandResult> answerOf(QByteArrayView line) const;
};
