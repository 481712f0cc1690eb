#pragma once

#include "services/TscStat.h"
#include "ui/dialogs/CZVDialog.h"

class JournalBase;

/// The job information of a project: crew, instrument, weather and two notes, as free texts of at most
/// 64 characters. It edits a copy; the caller journals and keeps it.
class CPageProjJob : public CZVDialog {
    Q_OBJECT

public:
    static constexpr int kLongestText = 64;

    CPageProjJob();

    /// The page shows the texts of `job`.
    void LoadFrom(const JobInfo& job);
    void SaveTo(JobInfo& job) const { job = m_job; }
    [[nodiscard]] const JobInfo& job() const { return m_job; }

    /// Journals all eight texts as notes when any differs from `current`; nothing when all are the same.
    void WriteJobRecords(const JobInfo& current, JournalBase& journal) const;

    /// Runs the page for the open project and keeps and journals what was confirmed.
    static bool EditJobInfo();

private:
    JobInfo m_job;
};
