#pragma once

#include "gnss/base/G2Types.h"
#include "gnss/data/G2Data.h"
#include "gnss/occupation/G2Occupation.h"
#include "gnss/profiles/structProfileG2.h"
#include "platform/geometry/Pnt.h"
#include "platform/landxml/CgPoint.h"
#include "services/GnssBase.h"
#include "services/JournalRecords.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CBtn;
class CStaticEx;
class G2;
class G2LevelCtrl;
class PointStoreBase;

/// Occupies a point with the GNSS rover: judges every epoch by the profile's active tolerance mode, shows
/// the live quality with pass and fail colours, and stores the averaged point.
///
/// Epochs arrive by value from the manager, one call each, and only while no nested dialog or question is
/// open. A stream that stops is shown as such, and nothing stale can be stored.
class CGPSMeasureDlg : public CZVDialog {
    Q_OBJECT

public:
    CGPSMeasureDlg(G2& manager, GnssCommand mode);

    /// Runs the dialog; Ok when a point was stored (or, for PositionOnly, measured).
    DialogResult ShowModal();
    /// Stores an occupation judged elsewhere, taken at `time`, without showing the dialog: as a point
    /// measured in this mode and stored by itself is. False when nothing was stored; the user has been told
    /// why.
    bool storeUnattended(const G2DataStatistics& occupation, const QDateTime& time);
    [[nodiscard]] QString storedName() const { return m_storedName; }
    [[nodiscard]] const G2DataStatistics& statistics() const { return m_statistics; }
    /// The occupied position in the project's coordinates and unit, once accepted.
    [[nodiscard]] Pnt measuredPoint() const
    {
        return {.north = m_statistics.stored.north,
                .east = m_statistics.stored.east,
                .elev = m_statistics.stored.elevation};
    }
    /// The journal block of the occupation for `point`, with no offset.
    [[nodiscard]] GnssPointRecord pointRecord(const Pnt& point) const;
    /// Where the occupation put the antenna's phase centre, with its spread, as the stored point keeps it.
    [[nodiscard]] PointGeodetic measuredGeodetic() const;
    /// Gives a point that the store dialog stored its measured geodetic position.
    void keepGeodetic(PointStoreBase& points, const Pnt& point) const;

    /// The colours of values within and outside their tolerance.
    static inline const QColor kPass{0, 128, 0};
    static inline const QColor kFail{255, 0, 0};

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void onEpoch(const G2Data& data, bool newPosition);
    void showQuality(const G2Data& epoch);
    void showRealTime(const G2Data& epoch);
    void showPostProcessing();
    void onCompleted();
    void checkStream();
    void updateStoreButton();
    void restoreReceiver();
    /// Puts the start mark into the receiver's raw log, once; with a receiver that records the point's name
    /// with it, the name is asked first. False when the user declined to name the point: the dialog ended.
    bool MarkOccupationStart();
    /// The closing mark after a start mark.
    void markOccupationEnd(OccupationMark mark);
    [[nodiscard]] bool takeCurrentEpochIfNoneAccepted();
    /// How a store ended.
    enum class StoreOutcome {
        KeepMeasuring, ///< nothing was stored and the occupation is not lost: the dialog stays
        Counted,       ///< the measurement was used; the raw log gets the stored mark
        NotCounted,    ///< nothing of it was kept, or it went elsewhere unstored: no closing mark
    };
    StoreOutcome store();
    /// Moves the point by the GNSS offset of the active code group, when one is set.
    void applyCodeGroupOffset(Pnt& point);
    StoreOutcome storePoint(Pnt& point);
    /// The occupation measured a stored point again and the user chose to average it: into `point`'s name,
    /// or into the point picked on the map, which the pick then does. False when the averaging was not
    /// accepted: nothing was kept.
    bool averageIntoStoredPoint(const Pnt& point, bool intoExisting);
    /// The code group's offset for the next point only is used, and the group moves on.
    void spendOffsetAndGroup();
    /// A check shot: compared with the picked point, and stored when the user accepts the comparison.
    StoreOutcome storeCheckShot(Pnt& point);
    /// A control point of the localisation: stored as a project point only when the user wants it.
    StoreOutcome storeControlPoint(Pnt& point);
    void journal(const Pnt& point);
    [[nodiscard]] const structToleranceG2& tolerance() const;
    [[nodiscard]] bool isPointMode() const;

    G2& m_manager;
    GnssCommand m_mode;
    structProfileG2 m_profile;
    G2Occupation m_occupation;
    G2DataStatistics m_statistics;
    G2Data m_latest;
    bool m_haveEpoch = false;
    QDateTime m_startTime;
    QDateTime m_endTime;
    bool m_listening = false;
    bool m_manualStart = false;
    bool m_complete = false;
    bool m_completeHandled = false;
    bool m_overrideUsed = false;
    bool m_loggingStarted = false;   ///< the post-processing occupation has begun in the raw log
    bool m_occupationMarked = false; ///< the raw log has the start mark
    bool m_nameFixedAtMark = false;  ///< the point was named at the mark; the store keeps the name
    Pnt m_point;                     ///< named at the mark
    /// The code group's GNSS offset that moved the stored point; none when none did.
    std::optional<GnssPointRecord::Offset> m_offset;
    QString m_storedName;
    QTimer m_streamWatch;

    CStaticEx* m_solution;
    CStaticEx* m_pdop;
    CStaticEx* m_satellites;
    CStaticEx* m_realTimeStatus;
    CStaticEx* m_horizontal;
    CStaticEx* m_vertical;
    CStaticEx* m_postStatus;
    CStaticEx* m_postTime;
    CStaticEx* m_warning;
    CBtn* m_start;
    G2LevelCtrl* m_tilt;
    bool m_tiltShown = false;
};
