#pragma once

#include "instrument/models/ModelRow.h"
#include "instrument/profiles/InstrumentProfiles.h"
#include "instrument/protocols/InstrumentState.h"
#include "instrument/targets/CTargetCollection.h"
#include "instrument/ts/TsTypes.h"
#include "services/TotalStationBase.h"

#include <QObject>

#include <memory>

class Caption;
class CGPSSerial;
class CProgressWnd;
class CRotator;
struct TsParts;

/// The driver of every optical instrument: total stations, lasers, angle encoders and distance meters. This
/// is the face of the small classes in this folder (see TsParts.h).
///
/// Everything runs on the UI thread, signals included. An operation that talks to the instrument returns
/// when it is done; meanwhile events run, so the screen and the Cancel button of `progress` stay alive. It
/// shows no message of its own unless that is said: after a failure ask `GetLastStatus` or call
/// `ShowOperationError`. Angles are degrees. Lengths are metres, except in a Shot or Pnt, where they are in
/// the project's unit. The default heights and the demo's target positions are in ProgramSettings.
class T2 : public QObject, public TotalStationBase {
    Q_OBJECT

public:
    /// Takes its sections of the settings file, if there is one.
    T2();
    ~T2() override;
    [[nodiscard]] static T2* find() { return static_cast<T2*>(TotalStationBase::find()); }
    [[nodiscard]] static T2& instance() { return static_cast<T2&>(TotalStationBase::instance()); }

    // Profiles. Change the working copies through the references; `CommitProfiles` stores them.

    [[nodiscard]] InstrumentProfiles& profiles();
    [[nodiscard]] CProfileT2& GetTsProfile() const;
    [[nodiscard]] CProfileDisto& GetDistoProfile() const;
    /// The distance meter's while one is in use, else the total station's.
    [[nodiscard]] CProfileBase& GetCurrentProfile() const;
    [[nodiscard]] QString GetCurrentProfileName() const { return GetCurrentProfile().Description; }
    [[nodiscard]] COMSetting GetPortSetting(LinkIndex link) const;
    void SetPortSetting(LinkIndex link, const COMSetting& setting);
    /// These also load the profile's model and targets. An index outside the list changes nothing.
    void SelectTsProfile(int index);
    void SelectDistoProfile(int index);
    /// Appends and selects a profile; false when the name is taken.
    bool AddTsProfile(const QString& name);
    void AddDistoProfile(const QString& name);
    /// Selects the first profile that is left.
    void DeleteTsProfile(int index);
    void DeleteDistoProfile(int index);
    /// Copies the working profiles into their lists; the next save of the settings writes them.
    void SyncCurrentProfile();
    /// That, and saves "Settings.xml". A failure has been reported.
    bool CommitProfiles();

    // The model. TsModelTable gives the names and lists of makes and models.

    /// False for an unknown code. `resetProfile` gives the profile the model's port, EDM and search defaults.
    bool SelectModel(ModelCode code, bool resetProfile = false);
    /// Uses this model on this link for now, without ever storing them in the selected profile.
    void forceModelAndPort(ModelCode code, const COMSetting& link);
    [[nodiscard]] ModelCode GetModelCode() const { return GetCurrentProfile().Model; }
    [[nodiscard]] QString GetModelName() const { return TsModelTable::modelName(GetModelCode()); }
    /// The model's commands and EDM modes, as far as the connected instrument has confirmed them.
    [[nodiscard]] const ModelRow& model() const;
    [[nodiscard]] TargetFamily GetTargetFamily() const;

    [[nodiscard]] bool HasLaserPointer() const
    {
        return model().hasAny({Slot::LaserPointerOn, Slot::LaserPointerOff});
    }
    [[nodiscard]] bool HasGuideLight() const;
    [[nodiscard]] bool HasAtr() const
    {
        return model().hasAny({Slot::AtrOn, Slot::AtrOff, Slot::FineAdjust});
    }
    [[nodiscard]] bool HasCompensator() const { return model()[Slot::CompensatorOff].isPresent(); }
    [[nodiscard]] bool HasMeasureProgramCommands() const
    {
        return model().hasAny({Slot::SingleProgram, Slot::ContinuousProgram});
    }
    [[nodiscard]] bool HasBasicPoll() const { return model()[Slot::BasicPoll].isPresent(); }
    /// Whether the instrument can tell who it is (`ReadInstrumentInfo`).
    [[nodiscard]] bool HasInstrument() const { return model()[Slot::Info].isStored() || Is3DDistoSelected(); }
    [[nodiscard]] bool HasSearchCapabilities(SearchMode mode) const;
    [[nodiscard]] bool HasReflectorlessMode() const;
    [[nodiscard]] bool CanSearch() const override { return model()[Slot::Search].isPresent(); }
    [[nodiscard]] bool CanTurn() const { return model()[Slot::Turn].isPresent(); }
    [[nodiscard]] bool CanSetHorizontalAngle() const { return model()[Slot::SetHorizontalAngle].isPresent(); }
    /// Whether the joystick can drive it.
    [[nodiscard]] bool IsMotorised() const { return model().values().motorised; }
    [[nodiscard]] bool GetTargetNoteFlag() const { return model().values().targetNote; }
    /// Whether the tilt arrives with the polled readings, so that the read-out can show a bubble.
    [[nodiscard]] bool GetObservationFlag() const
    {
        return model().values().observationFlag && !state().continuous;
    }
    [[nodiscard]] bool IsHandheldLaser(bool ignoreEncoder = false) const;
    [[nodiscard]] bool IsDistoClassModel() const { return IsDistoClassCode(GetModelCode()); }
    [[nodiscard]] bool Is3DDistoSelected() const { return Is3DDistoModel(GetModelCode()); }
    [[nodiscard]] bool SupportsAutoLocation(bool only3D = false) const;
    [[nodiscard]] bool IsAutoLocationOn() const override { return SupportsAutoLocation(true); }
    [[nodiscard]] bool IsPowerSearch() const;

    // The link

    /// Opens the current profile's links, sets the instrument up and runs the level dialog. It reports its
    /// own failures. While connected it disconnects and fails.
    bool Connect(CProgressWnd* progress = nullptr);
    /// Harmless when not connected.
    void Disconnect();
    [[nodiscard]] bool CheckLink() const override;
    /// Wakes a connected instrument again, as after the controller has slept.
    bool WakeInstrument(CProgressWnd* progress = nullptr);
    [[nodiscard]] CGPSSerial& GetPort() const;
    /// What the instrument last reported, and what the driver has switched: tracking, ATR, lights, the
    /// measure program, the tilt, the battery and the last handheld reading.
    [[nodiscard]] const InstrumentState& state() const;

    // Measuring

    /// One observation, with the height of the current target source. The distance has the prism offset and
    /// lies within the EDM limits. `fineAdjust` makes ATR aim for an angle reading too.
    [[nodiscard]] std::optional<Shot> Measure(MeasureKind kind = MeasureKind::Default,
                                              CProgressWnd* progress = nullptr, bool fineAdjust = false);
    [[nodiscard]] std::optional<Pnt> ReduceShot(const Shot& shot, bool keep = false,
                                                const COrientate* setup = nullptr) override;
    /// The point of the last reduction, when it had all three coordinates.
    [[nodiscard]] std::optional<Pnt> GetLastReducedPoint() const;
    [[nodiscard]] bool IsStationSetUp() const override;
    [[nodiscard]] std::optional<Pnt> occupiedPoint() const override;
    /// The model's own time-out for a distance, in seconds.
    [[nodiscard]] int GetMeasureTimeout() const;
    /// Asks whether to go on when a difference (arc seconds, arc seconds, project unit) exceeds its
    /// tolerance.
    [[nodiscard]] bool CheckShotTolerances(const Caption& title, double horizontal, double vertical,
                                           double distance) const;

    /// While on, readings are polled and come as `shotPublished`. Returns the former setting.
    bool SetBasicMeasureMode(bool on);
    /// Whether the map follows the prism and the stored points.
    [[nodiscard]] bool followsPrism() const;
    void setFollowsPrism(bool follow);
    /// The last reading of a handheld laser or distance meter.
    [[nodiscard]] HandheldReading GetTargetRecord() const { return state().handheld; }

    // Failures

    /// Why the last measurement, turn, search or other checked operation failed.
    [[nodiscard]] TsOutcome GetLastStatus() const;
    void SetLastStatus(TsOutcome outcome);
    /// The message for that; none when nothing failed or the user cancelled.
    [[nodiscard]] std::optional<OperationError> GetOperationErrorText() const;
    /// Shows it, under the usual title when `title` is empty. False when there was nothing to show.
    bool ShowOperationError(const QString& title = {}) const;

    // Targets, heights and EDM modes

    [[nodiscard]] CTargetCollection& targets() const;
    /// The current target, its EDM mode first made to agree with its type.
    CTarget& GetCurrentTarget(TargetSide side);
    /// Puts an edited copy of the list in force, and stores its current targets.
    void replaceTargets(const CTargetCollection& edited);
    /// Takes the current targets from the profile, or for the demo from the program settings.
    void SyncCurrentTargets();
    /// Sends the strip's target and its EDM mode under a progress window. False without a link.
    bool ApplyTargetsToInstrument();
    /// Makes `side` the one whose prism offset counts and, with `send`, selects its prism on the instrument.
    bool SelectTarget(TargetSide side, bool send = true, CProgressWnd* progress = nullptr);
    [[nodiscard]] TargetSide targetSide() const;

    [[nodiscard]] TargetSource targetSource() const;
    /// Remembers the former source, unless that was the temporary height, for `RestoreTargetSource`.
    void SetTargetSource(TargetSource source);
    void RestoreTargetSource();
    [[nodiscard]] double GetTargetHeight(TargetSource source) const;
    [[nodiscard]] double GetTargetHeight() const { return GetTargetHeight(targetSource()); }
    void SetTargetHeight(double metres, TargetSource source);
    /// The offset for the side selected last and the EDM mode; only some families have it added.
    [[nodiscard]] double GetPrismOffset() const;
    void SetPrismOffset(double metres, TargetSide side);

    [[nodiscard]] int GetEdmModeIndex() const;
    /// Both are empty for a mode that is not offered.
    [[nodiscard]] QString GetEdmModeName(int index) const { return model().edmModeName(index); }
    [[nodiscard]] QString GetEdmModeShortName(int index) const;
    [[nodiscard]] bool IsReflectorlessMode(int index) const
    {
        return model().edmMode(index).reflectorless || IsAutoLocationOn();
    }
    [[nodiscard]] bool IsTapeMode(int index) const { return model().isTapeMode(index); }
    /// Whether the instrument measures on and on by itself in that mode.
    [[nodiscard]] bool IsContinuousEdmMode(int index) const
    {
        return model().edmMode(index).command.isRunTime();
    }
    /// Chooses the EDM mode and, with `send`, switches the instrument if it differs. False, and no change,
    /// for an index outside the table or, with `send`, a mode that is not offered.
    bool SetTargetType(int index, bool send, CProgressWnd* progress = nullptr);
    /// Sends the chosen mode and the strip's target when that is due, and journals a change of mode.
    bool SetEdmMode(CProgressWnd* progress = nullptr);
    /// Stops the stream of a Norvik model by giving the current target the matching single mode. False for
    /// other models and without a link.
    bool RemapTargetEdmMode();

    // Switches. The driver's flags follow the user's choice, whether or not the instrument answers.

    void SetTracking(bool on, CProgressWnd* progress = nullptr);
    [[nodiscard]] TrackingState GetTrackingMode() const { return state().tracking; }
    void SetAtr(bool on, CProgressWnd* progress = nullptr);
    /// Returns whether the program was continuous before.
    bool SetMeasureProgram(bool continuous, CProgressWnd* progress = nullptr);
    void SetLaserPointer(bool on, CProgressWnd* progress = nullptr);
    [[nodiscard]] bool GetLaserPointerState() const { return state().laserPointerOn; }
    void SetGuideLight(bool on, CProgressWnd* progress = nullptr);
    /// `level` 1 to 3; false, and no change, when the model has no such level.
    bool SetGuideLightLevel(int level);

    // The instrument itself

    /// Sets the horizontal circle to `angle` at the present pointing.
    [[nodiscard]] bool SetHorizontalAngle(double angle, CProgressWnd* progress = nullptr);
    [[nodiscard]] std::optional<InstrumentInfo> ReadInstrumentInfo();
    InstrumentSettings GetInstrumentSettings();
    /// Sends what differs from the settings last read or written.
    void SetInstrumentSettings(const InstrumentSettings& settings);
    /// The level last reported. Never waits: where the instrument has to be asked, the answer is there for
    /// the next call, and goes to the application.
    InstrumentBattery ReadBatteryLevel();

    /// Whether the instrument can report its tilt.
    [[nodiscard]] bool IsAngleReadReady();
    /// While on, the tilt is polled in place of everything else and `tiltUpdated` follows each reading. False
    /// when the model reports no tilt.
    bool setLevelMode(bool on);
    /// Enters the level mode, reads the tilt and leaves again; nothing while that mode is on.
    void ReadTiltOnce(CProgressWnd* progress = nullptr);
    [[nodiscard]] TiltReading GetTiltRecord() const { return state().tilt; }

    // Motors

    [[nodiscard]] bool TurnToAngles(double hz, double zenith, bool precise = true,
                                    CProgressWnd* progress = nullptr);
    [[nodiscard]] bool TurnRelative(double hz, double zenith, bool precise = true,
                                    CProgressWnd* progress = nullptr);
    [[nodiscard]] bool canTurnToPoint() const override
    {
        return CanTurn() && CheckLink() && IsStationSetUp();
    }
    bool turnToPoint(Coord3 point, bool keepVertical = false) override;
    /// Moves until called with speed 0; `speed` goes up to 5, for most families up to 3. Never waits, so a
    /// release cannot be missed.
    void MoveJoystick(JoystickDirection direction, int speed);
    [[nodiscard]] CRotator& rotator() const;
    /// Looks for the prism as the profile says, and locks on. `reverse` starts a power search the other way.
    /// An unsuitable search mode is put to the user.
    [[nodiscard]] bool Search(SearchStart start = SearchStart::Plain, CProgressWnd* progress = nullptr,
                              bool reverse = false);

    // Screens

    /// Shows one of the driver's two progress windows, with a range of four steps.
    CProgressWnd* ShowProgress(const Caption& title, const Caption& text, bool secondWindow = false);
    /// The first one, reading "Please wait" and "Communicating with the instrument".
    CProgressWnd* ShowProgress();
    void HideProgress();
    /// What the instrument can do now; without a link, the instrument selection.
    void ShowSettingsMenu();
    /// The menu of the current profile's settings.
    void ShowConfiguration();
    /// Lets the user pick an EDM mode of the kinds allowed.
    void ChooseEdmMode(bool prism, bool reflectorless);

signals:
    /// A connect begins, for the demo too: the read-out is to show its total-station pages.
    void connecting();
    /// The link went up or down, or the tracking state changed.
    void statusChanged();
    void shotPublished(const LiveShot& shot);
    void tiltUpdated();
    void measureKeyPressed();
    /// A handheld device sent a value: see `GetTargetRecord`. A distance meter's reading is confirmed to it
    /// only while the first of these is connected.
    void handheldDistanceRead();
    void handheldDirectionRead();

private:
    std::unique_ptr<TsParts> m_parts;
};
