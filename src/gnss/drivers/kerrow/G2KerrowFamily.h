#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/kerrow/KerrowReplies.h"
#include "platform/base/TextCatalogue.h"

#include <functional>

/// What both generations of the make's receivers do alike: they speak the same text commands to their disk,
/// log and L-band service, and take a radio that the controller reaches through them. Each generation sends
/// a command its own way and guards its parser's fields with its own lock.
class G2KerrowFamily : public G2Base {
public:
    using G2Base::G2Base;

    /// The receiver is given this long after its start before it is set up.
    static constexpr std::chrono::seconds kStartUpTime{20};
    static constexpr std::chrono::milliseconds kSettle{2000};
    static constexpr int kStatusAttempts = 10;
    /// The tracking mask never exceeds this, degrees, so that satellites are acquired before they count.
    static constexpr int kTrackingMaskLimit = 5;

    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    /// The position streams off.
    bool StopOutput() override;
    /// The positioning mask and the tracking mask (at most kTrackingMaskLimit); false unless both took.
    bool SetElevationMaskValue(int degrees);
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool SetDynamics(bool, bool) override { return true; }
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    /// Leaving base or rover work stops the position streams.
    bool ClearWorkMode() override { return StopOutput(); }
    /// A radio on the correction link that the controller can read and program through the receiver.
    [[nodiscard]] bool HasRadioSettings() const override
    {
        const int radio = settings().profile.Radio.Model;
        return settings().correctionMode == CorrectionLink::Radio &&
               (CanReachExternalRadio(radio) || reachesOwnRadio(radio));
    }
    /// The precise-positioning L-band service: its beams, selection, datum offset and seeding.
    [[nodiscard]] bool HasLBandConfig() const override { return true; }
    bool GetLBandConfig() override;
    bool SetLBandConfig() override;
    /// The files on the receiver's disk, which of them it records into, and its free and total space.
    bool ListFiles() override;
    bool QueryMemory() override { return ListFiles(); }
    /// The file the receiver records into, from its disk listing; empty when it records none.
    bool GetLoggingStatus(QString& file) override;
    bool DeleteFiles(const QByteArray& name, int position) override;
    /// Logs to the receiver's disk into `file` at the rate bit `rate`; false for a name or rate it cannot
    /// take, or when a command failed.
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    /// Stops logging and gives the receiver back the file naming it had.
    bool StopRawLogging() override;
    /// Comments in the receiver's log at the start and end of an occupation.
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    /// Adds and removes rover modes ("+"-separated); true when the receiver's list could be read back.
    virtual bool SetRoverModes(QByteArrayView add, QByteArrayView remove) = 0;

protected:
    /// Sends one command as the generation does, with its default time-out.
    /// The correction mode that hands the internal UHF radio to an outside radio configuration tool.
    static constexpr int kRadioToolLink = 4096;

    virtual CommandResult sendText(QByteArrayView command) = 0;
    /// Whether the driver itself reads and sets a radio of that model, one the framework cannot reach.
    [[nodiscard]] virtual bool reachesOwnRadio(int /*radio*/) const { return false; }
    /// Sends a command meant for the GNSS board itself (its log comments).
    virtual CommandResult sendToBoard(QByteArrayView command) { return sendText(command); }
    /// Runs `work` under the lock that guards what the parser writes.
    virtual void underFieldsLock(const std::function<void()>& work) const = 0;
    /// Gives the antenna table the phase-centre offsets the receiver reported for the profile's antenna.
    void takeReportedPhaseCentres();
    /// Comments that go into the log when it starts.
    [[nodiscard]] virtual QList<QByteArray> loggingComments() const { return {}; }

    /// Asks `statusCommand` until the receiver answers (a second apart, kStatusAttempts times), then gives a
    /// receiver that has only just started the rest of kStartUpTime; false when it never answered.
    bool awaitStart(QByteArrayView statusCommand);

    /// Sets the correction link's status text in the working record and publishes it, while the parser takes
    /// no message. For the operations.
    void publishLinkStatus(TextId status);

    KerrowReplies m_replies;           ///< guarded by the generation's fields lock
    std::atomic<quint32> m_upTime = 0; ///< seconds since the receiver started, from its status block
};
