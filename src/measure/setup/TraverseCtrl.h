#pragma once

#include "instrument/ts/COrientate.h"
#include "measure/setup/structSetupRec.h"
#include "services/TraverseCtrlBase.h"

#include "ui/dialogs/CZVDialog.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

class COrientateDistoSetupDlg;
class COrientateSetupDlg;

/// The steps of the station setup, which the setup dialogs and the observation strip call in turn.
enum class SetupStep {
    Open = 0,               ///< opens the setup dialog
    MeasureBacksight = 3,   ///< takes the record back from the dialog and asks for the backsight shot
    BacksightShot = 5,      ///< checks the shot, shows the result and completes the setup
    End = 8,                ///< ends the workflow, leaving the setup in force as it was
    QuickSetup = 9,         ///< opens the quick setup of a distance meter
    QuickSetupMeasure = 10, ///< the quick setup is in force: back to measuring
    QuickSetupShot = 11,    ///< the distance meter's reference shot completes the quick setup
};

/// Where a setup's orientation came from.
enum class SetupSource {
    Backsight = 0, ///< just observed: the instrument still points at the backsight
    Computed = 1,  ///< worked out (a resection): the instrument may point anywhere
};

/// Knows how the total station is set up, runs the station setup, and stores every total-station shot of the
/// plain measurement modes: reduces it, names it, stores, journals and draws it. UI thread only.
class TraverseCtrl : public TraverseCtrlBase {
    Q_OBJECT

public:
    TraverseCtrl();
    ~TraverseCtrl() override;

    [[nodiscard]] static TraverseCtrl& instance()
    {
        return static_cast<TraverseCtrl&>(TraverseCtrlBase::instance());
    }

    [[nodiscard]] COrientate& GetSetup() override { return m_setup; }
    void ResetSetup() override;
    void dropSetup() override;
    [[nodiscard]] bool IsOccupiedPoint(const QString& name) const override
    {
        return m_setup.IsOccupiedPoint(name);
    }
    [[nodiscard]] bool IsBacksightPoint(const QString& name) const override
    {
        return m_setup.IsBacksightPoint(name);
    }
    void DrawSetup(const COrientate* setup = nullptr) override;
    void SetSearchRan(bool ran) override { m_searchRan = ran; }

    [[nodiscard]] QString GetNextPointId() const override { return m_nextPointId; }
    void SetNextPointId(const QString& proposed) override;
    void ResetNextPointId() override;

    [[nodiscard]] PointMarker GetPointMarker(const CgPoint* point) const override;
    [[nodiscard]] QStringList offsetLines() const override;

    /// The workflow's flags as after start-up.
    void SetDefaults();

    // Storing shots. A failure has been shown to the user and has stored and journalled nothing.

    /// Measurement modes 1 and 45: stores the shot at once under the next point id.
    bool StoreSideshot(const Shot& shot);
    /// The other storing modes: stores the shot through the store dialog, under `id` or the next point id,
    /// and journals it as the dialog says (a sideshot or a traverse shot). `stored` receives the point.
    bool StoreShot(Shot shot, MeasureCode code, const QString& id = {}, Pnt* stored = nullptr);
    /// A point stored without the store dialog while a line mode is on joins the active figure, which the
    /// job then records; an arc through a point takes that one point, and the line goes on straight. A code
    /// group's code that the library lacks may first be added to it.
    static void ExtendLinework(const Pnt& point, FigureLineMode lineMode);
    /// The journal and the running traverse after a shot was stored as `point`. `previousTargetHeight` is the
    /// shot's height before the store dialog could change it.
    void JournalStoredShot(MeasureCode code, const Shot& shot, double previousTargetHeight, const Pnt& point,
                           bool sideshot);
    /// Runs `then` once the last shot handed to StoreShot is settled: at once, or, while the user still has
    /// to pick the point to average it with, after the pick and the averaging.
    void whenStoreSettled(std::function<void()> then);
    /// The stored point that the last shot handed to StoreShot was averaged into, once it is settled; none
    /// when it was stored as a point of its own or not at all.
    [[nodiscard]] const std::optional<QString>& averagedInto() const { return m_averagedInto; }

    // The station setup

    /// Runs a step of the station setup; `record` replaces the working record where a step takes one.
    void ObserveBacksight(SetupStep step, const structSetupRec* record = nullptr, const Shot* shot = nullptr,
                          const QString& occupied = {}, const QString& backsight = {});
    /// Opens the setup dialog for a setup that another workflow measures: its OK hands the record to
    /// `takeRecord` instead of having the backsight measured, and the setup in force stays.
    void OpenSetupFor(std::function<void(const structSetupRec&)> takeRecord);
    /// Completes the working setup: sets the circle, makes it current and journals it. `angle` with
    /// `angleGiven` is an orientation correction added to the instrument's present reading. False, with a
    /// message shown, when the circle could not be set: the setup in force then stays.
    bool ApplySetup(bool angleGiven, double angle, SetupSource source);
    /// A computed setup with its orientation shot: shows the result dialog and applies the setup.
    enum class SetupResult { Cancelled = 0, Applied = 1, Closed = 2, Failed = 3 };
    SetupResult ShowSetupResult(const structSetupRec& record, const Shot& orientation);
    /// Fills the check values of `record` from its backsight shot.
    void ComputeBacksightChecks(structSetupRec& record) const;
    /// Re-stores the last traverse foresight with the mean of forward and backward heighting.
    void ApplyReciprocalShot(structSetupRec& record);
    /// Whether staking may go on: with a total station, only once the station is set up. Without a setup it
    /// offers one, or with `messageOnly` just says that one is needed.
    bool CheckSetupBeforeStake(bool messageOnly);
    /// Before a backsight shot: switches tracking off, to search for the prism again at the end.
    void SuspendTracking();
    /// A setup dialog was answered: with the setup assistant on, it need not offer a setup again in this
    /// project. `offered` false takes that back.
    static void NoteSetupOffered(bool offered = true);
    /// Before the backsights are measured: the strip of a tapped point would hide the instrument strip.
    static void ClosePointTool();

    [[nodiscard]] structSetupRec& workingRecord() { return m_working; }

    /// The known point of the check shot, while one is picked.
    [[nodiscard]] const std::optional<Pnt>& GetPendingPoint() const { return m_pendingPoint; }
    void setPendingPoint(const std::optional<Pnt>& point) { m_pendingPoint = point; }
    /// Set by the start-up path of a project without points once it has stored the keyed-in station.
    void setNewOccupiedPoint(bool isNew) { m_newOccupiedPoint = isNew; }
    /// The setup dialog while one is open.
    [[nodiscard]] COrientateSetupDlg* setupDialog() const;

    /// The dialog of a measuring tool, made on first use and kept for the run, so that its rows survive
    /// the measuring between two showings.
    template <class Dialog>
    [[nodiscard]] Dialog& toolDialog()
    {
        std::unique_ptr<CZVDialog>& kept = m_toolDialogs[std::type_index(typeid(Dialog))];
        if (!kept)
            kept = std::make_unique<Dialog>();
        return static_cast<Dialog&>(*kept);
    }

    /// The benchmark of the last benchmark shot, which the next one starts from: a station is often checked
    /// on the same mark.
    Pnt lastBenchmark;

private:
    /// The point that `shot` reaches from `setup`; none for an incomplete shot or setup.
    [[nodiscard]] static std::optional<Pnt> reduceShot(const Shot& shot, const COrientate& setup);
    /// Writes the code-group offsets that corrected the shot now stored, and uses up a one-shot setting.
    void journalCodeGroupOffsets();
    bool averageIntoStoredPoint(const Pnt& point, bool intoExisting, const Shot& shot, MeasureCode code,
                                double targetHeightBefore);
    void openSetupDialog(const QString& occupied, const QString& backsight, bool quick);
    void askForBacksight();
    void processBacksightShot(const Shot* shot);
    void endSetup();
    void deleteSetupDialog();
    [[nodiscard]] bool setCircle(SetupSource source, bool angleGiven, double angle, const QString& caption);
    void makeCurrent();
    bool offerBacksightPoint(const QString& caption);
    void journalBacksightSummary(bool backsightStored);
    void finishSetup();

    COrientate m_setup;
    structSetupRec m_working;
    QString m_nextPointId;
    std::optional<Pnt> m_pendingPoint;
    QPointer<COrientateSetupDlg> m_setupDlg;
    QPointer<COrientateDistoSetupDlg> m_quickDlg;
    bool m_searchRan = false;
    bool m_trackingSuspended = false;
    bool m_newOccupiedPoint = false;
    bool m_averagePickPending = false;
    std::optional<QString> m_averagedInto;
    /// Whether the last multi-set foresight was stored as a traverse station.
    bool m_multiSetAsTraverse = false;
    std::function<void()> m_afterAveragePick;
    std::function<void(const structSetupRec&)> m_takeRecord;
    std::map<std::type_index, std::unique_ptr<CZVDialog>> m_toolDialogs;
};
