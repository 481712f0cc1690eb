#pragma once

#include "coord/rtcm/CRTCMTransformaitonMessages.h"
#include "gnss/base/G2Types.h"
#include "gnss/data/G2Data.h"
#include "gnss/data/G2DataFileList.h"
#include "gnss/data/G2DataHardware.h"
#include "gnss/data/G2DataLBandConfig.h"
#include "gnss/data/G2DataNTRIPSourcetable.h"
#include "gnss/data/G2DataRadioConfig.h"
#include "gnss/nmea/NmeaOutput.h"
#include "gnss/profiles/G2ReceiverControl.h"
#include "instrument/link/CGPSSerial.h"

#include <QObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class G2Internet;
class G2Serial;
class WaitReporter;

/// The base of every receiver driver. A driver turns the operations below into its receiver's commands and
/// decodes what the receiver sends in `ParseMessage`; this class owns the port, serialises the commands,
/// publishes the decoded epochs and runs the long operations.
///
/// Threads: `ParseMessage` runs on the port's thread and fills the working record, which only it touches;
/// `UpdateData` publishes a copy, and `epochReady` carries it by value to the thread that owns this object,
/// where it is emitted to every listener there.
/// The operations run on the task thread or the UI thread, never on the port's.
///
/// An operation that a driver does not provide answers false ("not supported").
class G2Base : public QObject {
    Q_OBJECT

public:
    explicit G2Base(const G2ReceiverSettings& settings);
    ~G2Base() override;
    Q_DISABLE_COPY_MOVE(G2Base)

    /// Ends the periodic commands and the links, whose threads call back into the driver. The owner calls it
    /// before destroying a driver, since a link still delivering would reach a half-destroyed one. Safe to
    /// call more than once.
    void shutDown();

    // The operations of a receiver

    /// Sets the framing and returns true when the receiver answered at the current rate; gives up within its
    /// own time-out.
    virtual bool Open() { return false; }
    /// The one-time set-up after a successful Open.
    virtual bool Configure() { return false; }
    /// Stops the stream when `mode` is 1; receivers are never switched off.
    virtual bool PowerOff(int mode);
    /// Switches the receiver off; false when it refused or cannot be switched off by command. The
    /// disconnect does not call it: receivers stay on when the program lets them go.
    virtual bool SwitchOff() { return false; }
    virtual bool SetBaudRate(int) { return false; }
    /// Gives the receiver the profile's antenna; on failure `error` may say why.
    virtual bool SetAntenna(QString* error = nullptr);
    virtual bool SetElevationMask() { return false; }
    /// Fills `hardware()`.
    virtual bool QueryReceiverInfo() { return false; }
    /// Asks for the correction link's values; they arrive with a later message.
    virtual bool QueryBaseInfo() { return false; }
    /// Asks for the L-band service's status; it arrives with a later message.
    virtual bool QueryLBandStatus() { return false; }
    /// Asks for the status record `record` of a subscription service.
    virtual bool QueryServiceStatus(int /*record*/) { return false; }
    virtual bool RequestSatellites() { return false; }
    virtual bool StartOutput() { return false; }
    virtual bool StopOutput() { return false; }
    virtual bool SetDynamics(bool /*kinematic*/, bool /*apply*/) { return false; }
    /// Static (true) or moving start of the position engine; false when the receiver refused.
    virtual bool SetStaticInit(bool /*staticStart*/) { return false; }
    /// Returns the receiver to its working defaults.
    virtual bool Reset() { return false; }
    /// Takes the receiver out of its base and rover work.
    virtual bool ClearWorkMode() { return false; }
    /// Starts the position engine's ambiguity search again.
    virtual bool ResetRTKEngine() { return false; }
    /// 1, 2 or 4 positions a second.
    virtual bool SetOutputMode(int rateCode);
    /// Tracks the satellite systems of the bit set (Constellation bits); false when the receiver refused.
    virtual bool SetConstellations(int) { return false; }
    /// The systems the receiver tracks; nothing when it did not say.
    [[nodiscard]] virtual std::optional<int> GetConstellations() { return m_constellations; }
    /// The systems the user may switch on and off; 0 when the receiver offers no choice.
    [[nodiscard]] int supportedConstellations() const { return m_supportedConstellations; }
    virtual bool MarkOccupation(OccupationMark, const QByteArray& /*name*/, const QByteArray& /*description*/)
    {
        return false;
    }
    [[nodiscard]] virtual bool MarksWithPointName() { return false; }
    virtual bool SetSeedPosition(const G2DataPosGeod&, bool) { return false; }
    /// Fills `sourceTable()` from the profile's caster.
    virtual bool GetSourceTable() { return false; }
    virtual bool ConnectMountpoint(const QString&, int /*format*/, bool /*sendPosition*/) { return false; }
    [[nodiscard]] virtual bool IsRTKCapable() { return false; }
    virtual bool StartRoverLink(LinkOperation) { return false; }
    /// The driver reads the correction radio into radioConfig() (link operation ReadRadio) and programs it
    /// from there (ProgramRadio). Drivers that can override it.
    [[nodiscard]] virtual bool HasRadioSettings() const { return false; }
    /// Runs `operation` through StartRoverLink as task LinkOperation, behind a wait box titled `caption`.
    bool RunLinkOperation(LinkOperation operation, const QString& caption);
    /// The receiver's L-band service set-up: read into lbandConfig() (task ReadLBandConfig), sent from it
    /// (task SendLBandConfig). Drivers that can override all three.
    [[nodiscard]] virtual bool HasLBandConfig() const { return false; }
    virtual bool GetLBandConfig() { return false; }
    virtual bool SetLBandConfig() { return false; }
    [[nodiscard]] G2DataLBandConfig& lbandConfig() { return m_lbandConfig; }
    /// The radio record: what the radio reported at the last read, and what the next programming sends.
    [[nodiscard]] G2DataRadioConfig& radioConfig() { return m_radioConfig; }
    /// Reads the radio that the controller reaches through the receiver (the driver has routed its port
    /// there) into radioConfig(); `kind` is the profile's radio model. False, with lastError(), when the
    /// radio does not answer or is of a kind whose commands are not known here.
    bool QueryExternalRadio(int kind);
    /// Programs that radio from radioConfig(); refuses, with lastError(), a power or frequency it does not
    /// offer.
    bool ConfigureExternalRadio(int kind);
    /// Whether those two know the commands of radios of `kind`.
    [[nodiscard]] static bool CanReachExternalRadio(int kind);

protected:
    /// While one of those two talks to the radio, what the port frames is the radio's reply.
    struct ExternalRadioTalk {
        std::mutex mutex;
        bool active = false;
        QByteArray reply;
    };
    ExternalRadioTalk m_externalRadio;

public:
    virtual bool StopLink() { return false; }
    /// -1 puts the receiver into plain rover mode.
    virtual bool SetRoverInputFormat(int) { return false; }
    virtual bool StartBase(const G2DataPosGeod&, const QString& /*stationId*/) { return false; }
    /// RTCM transformation messages may be used over the current correction link (the receiver's own modem
    /// passes them on).
    [[nodiscard]] virtual bool AllowsTransformationMessages() const { return false; }
    /// The position the receiver works with as a base, as it holds it; nothing when it runs no base or
    /// cannot tell.
    [[nodiscard]] virtual std::optional<G2DataPosGeod> QueryBasePosition() { return std::nullopt; }
    /// Bits of the link values that the link status screen offers.
    [[nodiscard]] virtual int GetCapabilities() { return kDefaultCapabilities; }
    /// Corrections from another source (the internet link, a relay port) to the receiver.
    virtual bool WriteCorrections(QByteArrayView bytes) { return WritePort(bytes); }
    /// Raw logging on the receiver: `rate` is a rate bit (RateToMilliseconds), `format` the model's format
    /// bit.
    virtual bool StartRawLogging(const QByteArray& /*file*/, int /*rate*/, int /*format*/) { return false; }
    virtual bool StopRawLogging() { return false; }
    /// True when the receiver answered; `file` is what it records, empty while it records nothing.
    virtual bool GetLoggingStatus(QString& /*file*/) { return false; }
    /// The receiver's own logging at power-on.
    virtual bool GetAutoLogging(bool& /*on*/) { return false; }
    virtual bool SetAutoLogging(bool /*on*/) { return false; }
    /// Fill fileList(): its free and total memory, or its files.
    virtual bool QueryMemory() { return false; }
    virtual bool ListFiles() { return false; }
    /// Erases the receiver's memory; task FormatMemory runs it behind a wait box.
    virtual bool FormatMemory() { return false; }
    /// How the rover treats the GLONASS inter-frequency bias of a reference receiver of another make.
    struct GlonassBias {
        int mode = 0; ///< 1 on, 2 automatic, 0 off
        int make = 0; ///< 0 unknown, 1 manual (then `value` counts), 2.. a make
        double value = 0;
        bool operator==(const GlonassBias&) const = default;
    };
    virtual bool GetThirdPartyGlonass(GlonassBias& /*bias*/) { return false; }
    virtual bool SetThirdPartyGlonass(const GlonassBias& /*bias*/) { return false; }
    /// The NMEA sentences the receiver sends out of its ports for other devices, and setting them.
    virtual bool GetNMEAOutput(NmeaOutput& /*output*/) { return false; }
    virtual bool SetNMEAOutput(const NmeaOutput& /*output*/) { return false; }
    /// Deletes the file `name` at `position` of fileList(); "*" and -1 delete all.
    virtual bool DeleteFiles(const QByteArray& /*name*/, int /*position*/) { return false; }
    [[nodiscard]] const G2DataFileList& fileList() const { return m_fileList; }
    /// Numbered recordings, for receivers that log so: read into recordings(), and written back from it.
    virtual bool ReadRecordings() { return false; }
    virtual bool WriteRecordings() { return false; }
    [[nodiscard]] std::vector<G2DataFileCHC>& recordings() { return m_recordings; }
    /// A capability answer of the raw-logging operations; true for receivers that need nothing for it.
    [[nodiscard]] virtual bool Flag37() { return false; }
    [[nodiscard]] virtual bool HasTiltSensor() { return false; }
    /// The tilt sensor has a compass: its epochs carry the pole's heading.
    [[nodiscard]] virtual bool HasElectronicBubble() { return false; }
    /// The receiver's electronic bubble can be switched and read (`SetConfigBit`, `GetConfigBit`).
    [[nodiscard]] virtual bool HasBubbleSwitch() { return false; }
    virtual bool SetConfigBit(bool /*on*/) { return false; }
    [[nodiscard]] virtual bool GetConfigBit() { return false; }
    /// The receiver always compensates the tilt, or never declines the magnetic heading: the settings page
    /// leaves those rows out.
    [[nodiscard]] virtual bool HidesTiltCompensatedOption() { return false; }
    [[nodiscard]] virtual bool HidesDeclinationOption() { return false; }

    // Calibration of the tilt sensor (level) and of the magnetic sensor (compass), which the receiver runs.
    [[nodiscard]] virtual bool CanCalibrateTilt() { return false; }
    [[nodiscard]] virtual bool CanCalibrateCompass() { return false; }
    virtual bool StartLevelCalibration() { return false; }
    virtual bool StartCompassCalibration() { return false; }
    [[nodiscard]] virtual bool LevelCalibrationCancellable() { return false; }
    [[nodiscard]] virtual bool CompassCalibrationCancellable() { return false; }
    /// The calibration ends when the user says so, not by itself.
    [[nodiscard]] virtual bool LevelCalibrationNeedsFinish() { return false; }
    [[nodiscard]] virtual bool CompassCalibrationNeedsFinish() { return false; }
    /// Progress of a running calibration. Running: true with the percentage. Ended: false, with `timedOut`
    /// when it ran out of time. A driver that cannot follow the receiver's calibration answers that it has
    /// ended: the receiver acknowledged its start and calibrates by itself.
    struct CalibrationProgress {
        bool running = false;
        int percent = 0;
        bool timedOut = false;
    };
    [[nodiscard]] virtual CalibrationProgress GetLevelCalibrationProgress() { return {}; }
    [[nodiscard]] virtual CalibrationProgress GetCompassCalibrationProgress() { return {}; }
    virtual bool CancelLevelCalibration() { return false; }
    virtual bool CancelCompassCalibration() { return false; }
    virtual bool FinishLevelCalibration() { return false; }
    virtual bool FinishCompassCalibration() { return false; }
    virtual bool SpecialModeOn() { return false; }
    virtual bool SpecialModeOff() { return false; }

    /// Decodes one framed message. Returns true when it answered the pending command, with `result` Pass or
    /// Fail; false for everything else. Runs on the port's thread.
    virtual bool ParseMessage(const QByteArray& message, CommandResult& result) = 0;
    /// The receiver fell silent: what the parser holds of an unfinished epoch is old and must not be
    /// published when the stream resumes. Runs on the port's thread.
    virtual void StreamInterrupted() {}

    // Services for the drivers and the manager

    /// Sends `command` and waits `timeoutSeconds` (-1 the default, 0 not at all) for the parser's verdict,
    /// `attempts` times with `pauseMs` between them. NoReply when the send lock stays busy for 2 s.
    /// Corrections held while the line was busy go out before each attempt and before the line is freed.
    CommandResult SendCommand(QByteArrayView command, int timeoutSeconds = -1, int attempts = 1,
                              int pauseMs = 1000);
    /// Tells the owner's thread that an operation learnt something (the hardware details), with the record
    /// last published. For the operations, which must not read the parser's working record.
    void publishNews();
    /// The same with CR LF appended.
    CommandResult SendCommandLine(QByteArrayView command, int timeoutSeconds = -1, int attempts = 1,
                                  int pauseMs = 1000);
    /// Stops the periodic commands and keeps up to eight new ones.
    void SetPeriodicCommands(const QList<QByteArray>& commands);
    /// Sends each kept command once every `period`, waiting `timeoutSeconds` for each (-1: 2 s), on a thread
    /// of its own, until StopPeriodicCommands.
    void StartPeriodicCommands(std::chrono::milliseconds period, int timeoutSeconds = -1);
    void StopPeriodicCommands();

    /// Writes without waiting for a reply; false when no link is open. While a command holds the line the
    /// bytes are held, whole and in order, and go out between its attempts or when it ends; false when the
    /// held bytes would pass kHeldBytesLimit.
    bool WritePort(QByteArrayView bytes);
    static constexpr qsizetype kHeldBytesLimit = 64 * 1024;
    /// Publishes the working record; `newPosition` makes it a new epoch. Called by the parser.
    void UpdateData(bool newPosition, bool notify = false);
    /// The published record; false when the lock could not be taken in time.
    bool GetData(G2Data& data) const;

    /// Starts raw logging and notes it in the journal; false when the receiver did not start.
    bool StartLogging(const QString& file, int rate, int format);
    /// Notes the end in the journal and stops raw logging.
    bool StopLogging();
    /// Whether the receiver logs raw data; asked once, then remembered.
    [[nodiscard]] bool IsRawLogging();
    /// The file the receiver logs into, as it last told; empty while it logs nothing.
    [[nodiscard]] QString rawLoggingFile() const { return m_loggingFile; }

    /// Task 1: opens the port, finds the receiver and sets it up. Reports its stages to `wait`.
    bool ConnectReceiver(WaitReporter* wait = nullptr);
    /// Runs `task` on a thread of its own behind a wait box that names what it waits for; true when it ended
    /// without an error. Escape on the box stops the task and gives the screen back at once: the result is
    /// then false, with no error, and nothing the task found meanwhile is kept.
    bool RunTask(G2Task task, const QString& caption = {});
    /// The same without a box, on the calling thread.
    bool runTaskHere(G2Task task, WaitReporter* wait = nullptr);

    /// Why the last connection, correction link or mount point failed.
    [[nodiscard]] QString lastError() const { return m_lastError; }
    /// The user cancelled the last task on its wait box: there is nothing to report. UI thread.
    [[nodiscard]] bool wasCancelled() const { return m_taskCancelled; }
    [[nodiscard]] bool isDataFlowing() const { return m_dataFlow; }
    [[nodiscard]] bool isLinkActive() const { return m_linkActive; }
    /// The link task ran for no correction link, or only to read or program a radio: no link is running
    /// that a later step would have to stop.
    void clearLinkActive() { m_linkActive = false; }
    /// A reference receiver has its base position: its correction link may start. UI thread.
    [[nodiscard]] bool isBaseStarted() const { return m_baseStarted; }
    void setBaseStarted(bool started) { m_baseStarted = started; }
    [[nodiscard]] const G2ReceiverSettings& settings() const { return m_settings; }
    /// For the driver's own operations, and for others before it connects; once connected, others change
    /// the settings through changeSettings, as the parser reads them with every message.
    [[nodiscard]] G2ReceiverSettings& settings() { return m_settings; }
    /// Changes the settings of a connected driver: `edit` gets them while the parser takes no message, so
    /// that each message is parsed with one set of settings and the next one with the change. On the thread
    /// that owns the driver, never around a command.
    template <typename Edit>
    void changeSettings(Edit edit)
    {
        withParser([&] { edit(m_settings); });
    }
    /// Takes effect with the next epoch. Call it on the thread that owns the driver.
    void setAntennaHeight(double toPhaseCentre) { m_antennaHeight = toPhaseCentre; }
    [[nodiscard]] double antennaHeight() const { return m_antennaHeight; }
    [[nodiscard]] CGPSSerial& port() { return m_port; }
    [[nodiscard]] G2Internet& internet() { return *m_internet; }
    [[nodiscard]] const G2DataNTRIPSourcetable& sourceTable() const { return m_sourceTable; }
    /// What the receiver last told of itself: a copy, taken between two messages of the parser. Not for the
    /// parser itself.
    [[nodiscard]] G2DataHardware hardware() const;
    /// The network's transformation messages that came with the corrections since the last Reset. A driver
    /// whose receiver passes RTCM on inside its own messages feeds them here too. Any thread.
    [[nodiscard]] CRTCMTransformaitonMessages& transformationMessages() { return m_transformationMessages; }
    [[nodiscard]] int outputRate() const { return m_outputRate; }
    /// The modems the receiver reports for its correction link; empty when it reports none.
    [[nodiscard]] std::vector<G2MobileDevice> mobileDevices() const;
    /// Makes entry `index` the receiver's choice; another index leaves the list as it is.
    void SelectMobileDevice(int index);
    /// The command being waited for, with its line end; empty otherwise.
    [[nodiscard]] QByteArray pendingCommand() const;
    /// The running task's stage on its wait box, also noted in the port's trace; nothing while no task
    /// runs. Any thread.
    void SetWaitText(const QString& text);
    /// The line the running task's wait box shows when the task ends without an error. Any thread.
    void SetWaitResultText(const QString& text);
    /// The observation strip measures in the tilt-offset mode: the pole is tilted on purpose there, so
    /// epochs are neither rejected for their tilt nor moved to the pole tip. Any thread; it follows the
    /// strip with each epoch.
    [[nodiscard]] bool IsObservationMode36() const { return m_observationMode36; }
    /// Correction link kinds (CorrectionLink bits) that the connected receiver cannot serve although its
    /// model row offers them; the manager takes them out of its copy of the row once connected.
    [[nodiscard]] quint32 withdrawnLinkKinds() const { return m_withdrawnLinkKinds; }
    /// Correction formats (CorrectionFormat bits) the connected receiver adds to its model row's offer,
    /// takes out of it, and keeps alone when the row offers any of them (0: no narrowing). The manager
    /// applies them to its copy of the row once connected, and again on `offerChanged`. Any thread.
    [[nodiscard]] quint32 addedCorrectionFormats() const { return m_addedFormats; }
    [[nodiscard]] quint32 withdrawnCorrectionFormats() const { return m_withdrawnFormats; }
    [[nodiscard]] quint32 narrowedCorrectionFormats() const { return m_narrowedFormats; }
    /// Receiver ports (PortBits) that the model row offers for corrections on a receiver port, but that
    /// carry the controller's own link on the connected receiver. Applied like the formats. Any thread.
    [[nodiscard]] quint32 withdrawnCorrectionPorts() const { return m_withdrawnPorts; }
    /// The elevation mask, degrees, that the receiver last acknowledged; nothing before it did. Any thread.
    [[nodiscard]] std::optional<int> elevationMask() const
    {
        const int mask = m_elevationMask;
        return mask < 0 ? std::nullopt : std::optional<int>(mask);
    }

    // Routines for the parsers

    /// The fields of a reply line, separated by ",", ";" and "*"; text in braces or double quotes is one
    /// field.
    [[nodiscard]] static int CountFields(QByteArrayView line);
    /// Field `n`, counted from 1 (the reply's name); braces are taken off. Nothing for a missing or empty
    /// field.
    [[nodiscard]] static std::optional<QByteArray> GetField(QByteArrayView line, int n);
    [[nodiscard]] static std::optional<long> GetFieldLong(QByteArrayView line, int n);
    [[nodiscard]] static std::optional<double> GetFieldDouble(QByteArrayView line, int n);
    /// The sum of the bytes modulo 256.
    [[nodiscard]] static quint8 ByteSum(QByteArrayView bytes);
    /// CRC-32 with the reflected polynomial 0xEDB88320, starting at 0, not inverted at the end.
    [[nodiscard]] static quint32 Crc32(QByteArrayView bytes);
    /// Checks the checksum a framed message carries: an STX ... ETX packet's byte sum, an NMEA "*hh", an
    /// "@hh" byte sum, or a "#" line's "*hhhhhhhh" CRC-32. False for a message that carries none of them.
    [[nodiscard]] static bool VerifyChecksum(QByteArrayView message);
    /// The date-time of a GPS week and second of week, counted from 1980-01-06 without leap seconds.
    [[nodiscard]] static QDateTime GpsWeekToDateTime(int week, double seconds);
    [[nodiscard]] static int DateTimeToGpsWeek(const QDateTime& time);
    [[nodiscard]] static int DateTimeToGpsSeconds(const QDateTime& time);
    /// A logging rate bit in milliseconds (1 is 50 ms ... 67108864 is one hour); 0 for any other value.
    [[nodiscard]] static int RateToMilliseconds(int rate);
    /// The inverse, for 50 to 60000 ms; 0 for any other value.
    [[nodiscard]] static int MillisecondsToRate(int milliseconds);

    /// The bytes `offset` to `offset + count` of a receiver's message as text, up to the first zero byte;
    /// a range beyond the buffer is cut at its end.
    [[nodiscard]] static QString ExtractBufferText(QByteArrayView buffer, qsizetype offset, qsizetype count);

    static constexpr int kDefaultCapabilities = 127;
    static constexpr int kDefaultTimeoutSeconds = 5;

signals:
    /// A published epoch (`newPosition`) or other news of the receiver, by value.
    void epochReady(const G2Data& data, bool newPosition);
    void dataFlowChanged(bool flowing);
    /// The receiver changed what its model row offers (link kinds or correction formats).
    void offerChanged();
    /// The receiver reported the phase-centre offsets of its own model of the antenna `antennaId`, mm over
    /// the reference point; the antenna table takes them.
    void antennaPhaseCentresReported(int antennaId, double l1Millimetres, double l2Millimetres);
    /// A base that a network server pairs with its rovers told the id under which the server knows it; the
    /// profile keeps it, so that the surveyor can give it to the rovers.
    void serverBaseIdReported(const QString& baseId);

protected:
    /// What the parser fills; the port's thread only, or withParser.
    G2Data m_working;
    G2DataHardware m_hardware;
    G2DataFileList m_fileList;
    G2DataRadioConfig m_radioConfig;
    G2DataLBandConfig m_lbandConfig;
    std::vector<G2DataFileCHC> m_recordings;
    G2DataNTRIPSourcetable m_sourceTable;
    int m_outputRate = 0;
    int m_constellations = 0;
    int m_supportedConstellations = 0;         ///< set by a driver whose receiver lets the user choose
    std::atomic<double> m_antennaHeight = 0.0; ///< to the phase centre, metres
    std::atomic<bool> m_linkActive = false;
    bool m_baseStarted = false;

    /// Replaces the modems the receiver reports. Any thread.
    void setMobileDevices(std::vector<G2MobileDevice> devices);

    /// The body of SetOutputMode for drivers whose StartOutput reads the rate: stores it and restarts the
    /// output.
    bool SharedSetOutputMode(int rateCode);
    /// The body of GetSourceTable for drivers that reach casters through the controller: with correction
    /// mode Internet it reads the profile's caster's table; otherwise there is nothing to do.
    bool SharedGetSourceTable();
    /// The body of ConnectMountpoint for drivers whose caster is reached by the controller: keeps the mount
    /// point, format and position upload, and starts the rover link afresh; a mount point that no caster can
    /// have is refused with its reason in lastError().
    bool SharedConnectMountpoint(const QString& mountpoint, int format, bool sendPosition);

    /// Correction mode Internet: starts or stops the controller's link to the caster, with the corrections
    /// going to the receiver. An NTRIP server uploads what the receiver puts out on `serverOutput`, the
    /// internet data port unless given. A failure's reason is in `error`.
    bool startInternetLink(QString* error = nullptr, const std::optional<COMSetting>& serverOutput = {});
    /// Correction mode Internet: connects the controller's link to `mountpoint` of the profile's caster, the
    /// receiver's position going up when `sendPosition`. False, with the reason in lastError(), for a mount
    /// point that cannot be sent or a caster that refused.
    bool connectInternetMountpoint(const QString& mountpoint, bool sendPosition);
    /// Correction mode ControllerPort: passes what arrives on the relay port to the receiver.
    bool startRelay(QString* error = nullptr);
    void stopCorrectionLinks();
    /// What the running task reports when it fails.
    void setLastError(const QString& error) { m_lastError = error; }
    /// A base on the profile's reference position and station; false without a position.
    bool startBaseOnReference()
    {
        return m_settings.reference &&
               StartBase(*m_settings.reference, QString::number(m_settings.referenceId));
    }
    /// A link's last step: the rover's correction input in the profile's format, or the base on its reference
    /// position; nothing to do for the radio's operations.
    bool startLinkRole(LinkOperation operation)
    {
        if (operation == LinkOperation::Rover)
            return SetRoverInputFormat(m_settings.correctionFormat);
        if (operation == LinkOperation::Base)
            return startBaseOnReference();
        return true;
    }
    /// Runs `change` while the parser takes no message, for an operation that must touch what the parser
    /// fills (the working record, the hardware). Never around a command: its reply could not be parsed.
    template <typename Change>
    void withParser(Change change)
    {
        const std::lock_guard parsing(m_parserMutex);
        change();
    }
    /// A rover with a tilt sensor: the epoch's position goes from the antenna down the leaning pole to its
    /// tip, when the profile's bubble is on and compensates. Not in the tilt-offset mode, which finds the tip
    /// itself from the antenna positions. The parser's thread.
    void moveToPoleTip(G2DataPosition& position);
    /// The receiver keeps no recording that it could be asked about: raw logging is known to be off.
    void knowNotLogging() { m_logging = LoggingState::Off; }
    /// Configure: the receiver cannot serve these link kinds (CorrectionLink bits).
    void withdrawLinkKinds(quint32 kinds) { changeOffer(m_withdrawnLinkKinds, kinds); }
    /// The receiver serves these correction formats although its model row leaves them out. Any thread.
    void offerCorrectionFormats(quint32 formats) { changeOffer(m_addedFormats, formats); }
    /// The receiver cannot serve these correction formats, which its model row offers. Any thread.
    void withdrawCorrectionFormats(quint32 formats) { changeOffer(m_withdrawnFormats, formats); }
    /// Of the row's correction formats only these stay, when it offers any of them. Any thread.
    void narrowCorrectionFormats(quint32 formats) { changeOffer(m_narrowedFormats, formats); }
    /// Configure: these receiver ports carry the controller's link, so they take no corrections.
    void withdrawCorrectionPorts(quint32 ports) { changeOffer(m_withdrawnPorts, ports); }
    /// The receiver acknowledged this elevation mask, degrees.
    void knowElevationMask(int degrees) { m_elevationMask = std::max(degrees, 0); }

private:
    void onLinkMessage(const LinkMessage& message);
    /// Emits `epochReady` on the thread that owns this object: at once there, and from another thread
    /// through that thread's events, after everything posted to this object before.
    void announce(G2Data data, bool newPosition);
    bool openPort(int baud);
    bool findReceiver(WaitReporter* wait);
    /// Waits for a task whose box the user cancelled, if one has not ended yet.
    void joinCancelledTask();
    /// After the rate search: moves the receiver to the model's preferred rate; false when it is lost.
    bool switchBaud(WaitReporter* wait);
    void setDataFlow(bool flowing);
    /// True on the periodic commands' thread once it is asked to stop: its command gives up waiting.
    bool periodicStopped() const;

    G2ReceiverSettings m_settings;
    LinkOperation m_linkOperation = LinkOperation::ReadRadio;
    QString m_lastError;
    CGPSSerial m_port;
    /// Declared before the links so that it outlives them: they feed it from their threads.
    CRTCMTransformaitonMessages m_transformationMessages;
    std::unique_ptr<G2Internet> m_internet;
    std::unique_ptr<G2Serial> m_relay;

    enum class LoggingState { Unknown, Off, On };
    LoggingState m_logging = LoggingState::Unknown;
    /// A logging query is under way; its waits run the events of the thread that asked.
    std::atomic<bool> m_loggingQuery = false;
    QString m_loggingFile;

    /// A cancelled task that had not ended when its box went.
    std::unique_ptr<QThread> m_cancelledTask;
    bool m_taskCancelled = false;
    QList<QByteArray> m_periodic;
    std::unique_ptr<QThread> m_periodicThread;
    std::atomic<bool> m_periodicStop = false;

    std::timed_mutex m_sendMutex;
    /// The thread that holds the send lock; none while it is free.
    std::atomic<std::thread::id> m_sendingThread;

    /// The line to the receiver: one writer at a time, a command or a correction write. What comes while it
    /// is taken is held and written by its holder, so no write is lost, split or put out of order.
    void takeLine();
    /// Writes what is held; the holder of the line only.
    void writeHeld();
    /// Writes what is held and frees the line. A correction writer leaves the rest to a waiting command.
    void freeLine(bool command);
    std::mutex m_lineMutex;
    std::condition_variable m_lineFree;
    bool m_lineTaken = false;
    std::atomic<std::thread::id> m_lineHolder;
    int m_commandsWaiting = 0;
    std::deque<QByteArray> m_held;
    qsizetype m_heldBytes = 0;
    mutable std::mutex m_pendingMutex;
    QByteArray m_pending;
    std::atomic<int> m_response = -1;

    mutable std::mutex m_mobileMutex;
    std::vector<G2MobileDevice> m_mobileDevices;

    /// Held while the parser takes a message.
    mutable std::mutex m_parserMutex;

    mutable std::timed_mutex m_dataMutex;
    G2Data m_published;
    std::atomic<bool> m_dataFlow = false;

    /// The wait box of the running task; null between tasks.
    std::mutex m_waitMutex;
    WaitReporter* m_wait = nullptr;
    std::atomic<bool> m_observationMode36 = false;
    std::atomic<quint32> m_withdrawnLinkKinds = 0;
    std::atomic<quint32> m_addedFormats = 0;
    std::atomic<quint32> m_withdrawnFormats = 0;
    std::atomic<quint32> m_narrowedFormats = 0;
    std::atomic<quint32> m_withdrawnPorts = 0;
    std::atomic<int> m_elevationMask = -1; ///< degrees; -1 until the receiver acknowledged one
    /// Adds `bits` to one of the offer's words; says so when that changed it.
    void changeOffer(std::atomic<quint32>& word, quint32 bits)
    {
        if ((word.fetch_or(bits) & bits) != bits)
            emit offerChanged();
    }
    void noteObservationMode();
};
