#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "services/JournalRecords.h"
#include "services/Service.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The raw journal of the open project, as the folders below raw/ see it. UI thread only.
///
/// A record is on storage when its writer returns. A failed write is shown to the user by the journal
/// itself; while no project is open nothing is written. Lengths are in the project unit and angles in
/// decimal degrees unless a value says otherwise.
class JournalBase : public Service<JournalBase> {
public:
    virtual ~JournalBase() = default;

    /// A free note; line breaks become blanks.
    virtual void WriteNote(const QString& text) = 0;
    /// The project's present direction, units, scale and curvature switch (MO).
    virtual void WriteMode() = 0;

    virtual void WriteStorePoint(const Pnt& point) = 0;
    /// As WriteStorePoint, leaving out a description that is only the default one.
    virtual void WriteStorePointPlain(const Pnt& point) = 0;
    virtual void WriteAdjustedPoint(const Pnt& point) = 0;
    virtual void WriteDeletePoint(const QString& name) = 0;
    /// A point computed from another; the shot's horizontal angle is an azimuth.
    virtual void WriteRecordOB(const Pnt& from, const Pnt& to, const Shot& shot) = 0;
    /// The residuals of a mean, then the mean as a stored point.
    virtual void WriteCoordinateAveraging(const Pnt& mean, const AveragingRecord& averaging) = 0;
    /// Notes the total station's prism constant and target, if they changed since the last such note.
    virtual void WriteTargetNote() = 0;

    /// The whole block of a stored GNSS point. Write the tolerance notes before it.
    virtual void WriteGnssPoint(const GnssPointRecord& record) = 0;
    /// A reference receiver's set-up: its antenna, its position (degrees; height in the project unit) and the
    /// point it stands on, when there is one.
    virtual void WriteBaseSetup(const std::optional<Pnt>& base, const AntennaRecord& antenna, double latitude,
                                double longitude, double height) = 0;
    virtual void WriteRecordCS(const QString& group, const QString& name) = 0;
    virtual void WriteHorizontalAdjustment(const HorizontalAdjustment& adjustment) = 0;
    virtual void WriteVerticalAdjustment(const VerticalAdjustment& adjustment, const QString& geoid) = 0;

    /// Off: records gather in memory until it is switched on again. Prefer JournalBatch.
    /// Returns the former setting.
    virtual bool SetAutoFlush(bool on) = 0;
    /// The point store has written the new points it had gathered; the records gathered after them may
    /// follow. Before the journal writes anything it has the store write its gathered points, so that it
    /// never holds a point that the table lacks.
    virtual void PointsWritten() {}
    /// The point store has written points whose records it held back, while it still holds others: the
    /// records gathered so far are kept should those others be taken back.
    virtual void PointsKept() {}
    /// The point store took its gathered points back after a failed write: the records gathered since the
    /// first of them are dropped too.
    virtual void PointsDropped() {}

    // Runs over the whole journal. They are false or empty when it cannot be read.

    /// Converts every GNSS point again with the present coordinate system and localisation, journals the
    /// new positions, then recomputes all points. Gives the number of GNSS points converted.
    virtual std::optional<int> ReprocessGnssPoints() = 0;
    /// The names of the points that total-station setups and shots use, in journal order.
    [[nodiscard]] virtual QStringList GetReferencedNames() = 0;
    /// Rebuilds the document's HeXML survey (setups and scans) for a LandXML export.
    virtual bool ProcessForExport() = 0;
};

/// While it lives, records are gathered and written in large pieces; they are synced once when it ends. For
/// bulk work.
class JournalBatch {
public:
    JournalBatch() : m_journal(JournalBase::find()), m_wasOn(m_journal && m_journal->SetAutoFlush(false)) {}
    ~JournalBatch()
    {
        if (m_wasOn)
            m_journal->SetAutoFlush(true);
    }
    JournalBatch(const JournalBatch&) = delete;
    JournalBatch& operator=(const JournalBatch&) = delete;

private:
    JournalBase* m_journal;
    bool m_wasOn;
};
