/*
 * Edits the job texts through one table that drives both the fields of the page and the notes in
 * the journal. The page holds its own copy: LoadFrom fills it, WriteJobRecords compares it with
 * the old texts, and SaveTo hands it over.
 */
#include "model/dialogs/project/CPageProjJob.h"

#include "model/dialogs/project/texts.h"
#include "services/CTYBaseDoc.h"
#include "services/JournalBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CEditEx.h"
#include "ui/form/Form.h"

namespace {

// A text without a row in the table is neither shown nor journalled.
struct JobText {
    QString JobInfo::*text;
    TextId label;
    TextId note; ///< the journal note, "%1" the text
};

// In the order of the page and of the journal's notes.
constexpr JobText kJobTexts[] = {
    {&JobInfo::crewMembers, Text::JobCrewLabel, Text::JobCrew},
    {&JobInfo::instrumentName, Text::JobInstrumentLabel, Text::JobInstrument},
    {&JobInfo::instrumentSerial, Text::JobSerialLabel, Text::JobSerial},
    {&JobInfo::temperature, Text::JobTemperatureLabel, Text::JobTemperature},
    {&JobInfo::pressure, Text::JobPressureLabel, Text::JobPressure},
    {&JobInfo::ppm, Text::JobPpmLabel, Text::JobPpm},
    {&JobInfo::note1, Text::JobNote1Label, Text::JobNote1},
    {&JobInfo::note2, Text::JobNote2Label, Text::JobNote2},
};

} // namespace

CPageProjJob::CPageProjJob() : CZVDialog(Text::JobTitle, "job_info.htm")
{
    for (const JobText& row : kJobTexts)
        form().addText(row.label, m_job.*row.text)->setMaxLength(kLongestText);
}

void CPageProjJob::LoadFrom(const JobInfo& job)
{
    m_job = job;
    // The fields already exist, so they must be told that the texts under them changed.
    form().refresh();
}

void CPageProjJob::WriteJobRecords(const JobInfo& current, JournalBase& journal) const
{
    if (m_job == current)
        return;
    for (const JobText& row : kJobTexts)
        journal.WriteNote(CLoadStr(row.note).arg(m_job.*row.text));
}

bool CPageProjJob::EditJobInfo()
{
    JobInfo& job = TraverseCtrlBase::instance().GetTscStat().job;
    CPageProjJob page;
    page.LoadFrom(job);
    if (!page.confirmed())
        return false;
    // Journalled before SaveTo: afterwards both sides would be equal and WriteJobRecords would
    // write nothing.
    if (JournalBase* journal = JournalBase::find())
        page.WriteJobRecords(job, *journal);
    page.SaveTo(job);
    // From here on false means that saving failed, no longer that the page was cancelled.
    if (CTYBaseDoc* doc = CTYBaseDoc::find())
        return doc->SaveProjectIni();
    return true;
}
