#pragma once

#include "instrument/ts/TsScreens.h"
#include "measure/modes/MeasureModeTable.h"
#include "services/ObservationStripBase.h"
#include "tsui/strip/MeasureModes.h"
#include "ui/controls/CZVToolbar.h"

#include <QMutex>

#include <optional>

class CBtn;
class CDistOffsetDlg;
class GnssFace;
class InstrumentCommands;
class T2;

/// What the strip is bound to; the numbers are those of the instrument's state.
enum class LinkState { NoLink = 1, TotalStation = 2, Gnss = 3 };

/// The instrument strip at the side of the map: the Measure button, the measurement mode and the
/// instrument's everyday controls. It holds the program's measurement mode, which says what the next shot is
/// for, and runs the Measure command from the instrument to the tool of the mode.
///
/// A measurement is one command on the UI thread. Meanwhile events run (the driver's progress window keeps
/// Cancel alive), so the command guards against re-entry, and a change of instrument or link that arrives
/// then rebuilds the buttons only when it has ended.
class CT2DialogBar : public CZVToolbar, public TsScreens, public ObservationStripBase {
    Q_OBJECT

public:
    CT2DialogBar();
    ~CT2DialogBar() override;

    /// The program's strip, or null before the main window is made.
    [[nodiscard]] static CT2DialogBar* find() { return dynamic_cast<CT2DialogBar*>(TsScreens::find()); }

    // TsScreens
    [[nodiscard]] bool hasDialog(TsDialog dialog) const override;
    bool runDialog(TsDialog dialog) override;
    [[nodiscard]] std::optional<Shot> enterManualShot(MeasureKind kind,
                                                      const std::optional<Shot>& offered = {}) override;
    void Initialize() override;
    [[nodiscard]] TargetSide targetSideOfMode() const override;
    void ApplyTargetForMode(bool select, CProgressWnd* progress) override;
    void measureOnly() override;

    // ObservationStripBase
    void Measure() override { OnMeasure(); }
    void SetStatusText(const QString& title, const QString& text, bool openCoordinateSystem = false,
                       bool openLinkPage = false) override;

    // The measurement mode

    [[nodiscard]] MeasureMode GetMeasureMode() const override { return m_mode; }
    /// Only changes what the next shot is for, and pushes the mode's target to the driver.
    void SetMeasureMode(MeasureMode mode) override;
    /// Back to the last of the user's plain modes, when a tool ends.
    void RestoreMeasureMode() override;
    /// The user chose the mode: starts its tool or workflow. `title` is the caption it was chosen under.
    void OnMeasureMode(MeasureMode mode, const QString& title = {});
    /// Whether the program has the mode.
    [[nodiscard]] static bool hasMeasureMode(MeasureMode mode);
    /// The mode button: the mode's options, or the measurement mode menu.
    void OnModeOptions();
    /// The measurement mode menu.
    void OpenModeMenu();

    /// True the first time only: the continuous GNSS mode then shows its recording page.
    [[nodiscard]] bool firstContinuousMode() { return !std::exchange(m_continuousShown, true); }

    /// Whether backsights are measured with angles and distance or angles only.
    [[nodiscard]] ShotKind backsightKind() const { return m_backsightKind; }
    void setBacksightKind(ShotKind kind);
    /// What a resection, or a multi-set, measures: the mode button's choice in that mode. Each mode keeps
    /// its own.
    [[nodiscard]] ShotKind chosenKind(MeasureMode mode) const
    {
        return mode == MeasureMode::Resection ? m_resectionKind : m_multiSetKind;
    }
    void setChosenKind(MeasureMode mode, ShotKind kind);

    // Measuring

    /// The Measure command. Ignored while one runs, and while Measure is disabled.
    void OnMeasure();
    [[nodiscard]] bool isMeasuring() const { return m_measuring; }
    [[nodiscard]] bool canMeasure() const;
    /// The last shot, measured or typed.
    [[nodiscard]] const Shot& shot() const { return m_shot; }
    /// Shows a good shot, or the driver's message for a failed one.
    void ShowShotResult(const std::optional<Shot>& shot);
    /// In the code-group modes, the shot to the offset point while the offsets are on; none when they put
    /// that point on the instrument.
    [[nodiscard]] std::optional<Shot> applyCodeGroupOffsets(const Shot& shot) const;
    /// In the distance offset mode, the shot to the point that the user says lies so far from the prism;
    /// none when the user cancels or the offsets put the point on the instrument.
    [[nodiscard]] std::optional<Shot> applyDistanceOffsets(const Shot& shot);

    [[nodiscard]] LinkState GetLinkState() const;
    /// Looks at the link again: a change rebuilds the buttons, else they are brought up to date.
    void OnLinkChanged();
    /// The instrument strip's own commands, for keys and menus.
    [[nodiscard]] InstrumentCommands& commands() const { return *m_commands; }
    [[nodiscard]] T2& driver() const;

signals:
    /// A shot was measured and shown; the read-out and stakeout follow it.
    void shotShown(const Shot& shot);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class InstrumentCommands;

    [[nodiscard]] std::optional<Shot> measureByMode(CProgressWnd* progress);
    [[nodiscard]] std::optional<Shot> measure(MeasureKind kind, CProgressWnd* progress);
    /// The staking shot: in the measure program that the EDM mode wants, and kept in the station record,
    /// where the stake strip's store finds it.
    [[nodiscard]] std::optional<Shot> MeasureStakeShot(CProgressWnd* progress);
    void checkLevelBeforeMeasuring(CProgressWnd* progress);
    /// Reads the tilt; false when the instrument is out of level, true when it is level or cannot tell.
    [[nodiscard]] bool CheckInstrumentLevel(CProgressWnd* progress);
    void ProcessShot(const std::optional<Shot>& measured);
    /// The measured shot moved to the point that the mode stores: by the offsets, or a typed distance. None
    /// when the user cancels; the strip's shot then stays the one measured.
    [[nodiscard]] std::optional<Shot> completeShot(const Shot& measured);
    void ShowShot(const Shot& shot);
    void openLevelDialog();
    /// Makes the mode's side the driver's, and sends its target when the side changes.
    void pushTargetOfMode();

    void CreateButtons();
    void createTotalStationFace();
    void createNotConnectedFace();
    void createGnssFace();
    void OnGnssMeasure();
    /// Shows the message that SetStatusText left, and what it asked to open.
    void OnG2Message();
    void refreshControls();
    void refreshModeFace();
    void refreshTargetFace();
    /// The picture of the target of the side in force.
    [[nodiscard]] IconId GetTargetIcons() const;

    T2* m_driver = nullptr;
    std::unique_ptr<InstrumentCommands> m_commands;
    std::unique_ptr<CDistOffsetDlg> m_distanceOffsets; ///< kept, so that its signs stay for the next shot

    MeasureMode m_mode = MeasureMode::Sideshot;
    MeasureMode m_plainMode = MeasureMode::Sideshot;
    ShotKind m_backsightKind = ShotKind::Distance;
    ShotKind m_resectionKind = ShotKind::Distance;
    ShotKind m_multiSetKind = ShotKind::Distance;
    Shot m_shot;
    LinkState m_linkState = LinkState::NoLink;
    bool m_keepStaking = false;
    bool m_continuousShown = false;
    bool m_measuring = false;
    bool m_rebuildPending = false;

    QWidget* m_face = nullptr;
    GnssFace* m_gnss = nullptr;
    bool m_gnssMeasuring = false;

    struct StatusMessage {
        QString title;
        QString text;
        bool openCoordinateSystem = false;
        bool openLinkPage = false;
    };
    QMutex m_statusLock; ///< guards m_pendingStatus, which other threads write
    std::optional<StatusMessage> m_pendingStatus;
    CBtn* m_measure = nullptr;
    CBtn* m_modeButton = nullptr;
    CBtn* m_storePosition = nullptr; ///< in the place of the mode button while staking
    CBtn* m_target = nullptr;
    CBtn* m_tracking = nullptr;
    CBtn* m_settings = nullptr;
    CBtn* m_search = nullptr;
    CBtn* m_searchLeft = nullptr;
    CBtn* m_searchRight = nullptr;
    CBtn* m_connect = nullptr;
};
