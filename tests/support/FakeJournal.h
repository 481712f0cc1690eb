/*
 * Records journal calls as short text lines in call order, so that a test can compare the whole
 * list. Most overrides append one line; a few only return a fixed answer or one the test has set.
 */
#pragma once

#include "services/JournalBase.h"

#include <QStringList>

/// The journal that a FakeJournal stands in for.
struct StoodInJournal {
    // Being the first base of FakeJournal, this is initialised before the JournalBase constructor
    // runs; an ordinary member would be read only after it.
    JournalBase* previous = JournalBase::find();
};

/// Stands in for the journal and lists what it was asked to write: "SP 100", "DP 7", "--a note", "MO".
/// The program's journal, if there is one, takes over again when it ends.
class FakeJournal : private StoodInJournal, public JournalBase {
public:
    FakeJournal() = default;
    ~FakeJournal() override { handBack(previous); }
    Q_DISABLE_COPY_MOVE(FakeJournal)

    QStringList records;
    // Set by the test; GetReferencedNames answers with it.
    QStringList referencedNames;

    void WriteNote(const QString& text) override { records << "--" + text; }
    void WriteMode() override { records << "MO"; }
    void WriteStorePoint(const Pnt& point) override { records << "SP " + point.name; }
    // Leaves the same "SP" line as WriteStorePoint, so `records` does not tell the two apart.
    void WriteStorePointPlain(const Pnt& point) override { WriteStorePoint(point); }
    void WriteAdjustedPoint(const Pnt& point) override { records << "AP " + point.name; }
    void WriteDeletePoint(const QString& name) override { records << "DP " + name; }
    void WriteRecordOB(const Pnt&, const Pnt& to, const Shot&) override { records << "OB " + to.name; }
    // A mean point named 100 is listed as "SP 100", without its averaging record.
    void WriteCoordinateAveraging(const Pnt& mean, const AveragingRecord&) override { WriteStorePoint(mean); }
    void WriteTargetNote() override { records << "target"; }
    void WriteGnssPoint(const GnssPointRecord& record) override { records << "GS " + record.point.name; }
    void WriteBaseSetup(const std::optional<Pnt>& base, const AntennaRecord&, double, double, double) override
    {
        // Without a base the line is "BP " with the trailing space kept, which a comparison must
        // include.
        records << "BP " + (base ? base->name : QString());
    }
    void WriteRecordCS(const QString&, const QString& name) override { records << "CS " + name; }
    void WriteHorizontalAdjustment(const HorizontalAdjustment&) override { records << "HA"; }
    void WriteVerticalAdjustment(const VerticalAdjustment&, const QString&) override { records << "VA"; }
    bool SetAutoFlush(bool) override { return true; }
    std::optional<int> ReprocessGnssPoints() override
    {
        records << "reprocess";
        // Zero is a present value, unlike an empty optional.
        return 0;
    }
    QStringList GetReferencedNames() override { return referencedNames; }
    bool ProcessForExport() override { return true; }
};
