// The two notes that tell, ahead of a stored GNSS point, which tolerance mode it was measured under.

#include "gnss/profiles/CGPSConfig.h"

#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/GnssBase.h"
#include "services/JournalBase.h"
#include "ui/units/CSurveyUtility.h"

namespace {

QString solutionText(int solution)
{
    const GnssBase* gnss = GnssBase::find();
    return gnss ? gnss->GetSolutionText(solution) : QString::number(solution);
}

QString metres(double value)
{
    const CSurveyUtility* utility = CSurveyUtility::find();
    return utility ? utility->formatMetres(value) : QString::number(value, 'f', 3);
}

QString usageText(int usage)
{
    switch (usage) {
    case 0: return u"Always"_s;
    case 1: return u"Auto Start"_s;
    case 2: return u"Manual Start"_s;
    default: return {};
    }
}

QString projectFolder()
{
    const CTYBaseDoc* document = CTYBaseDoc::find();
    return document ? document->GetProjectFolder() : QString();
}

} // namespace

CGPSConfig::ToleranceSummary CGPSConfig::toleranceSummary() const
{
    const structToleranceG2& mode = current.activeTolerance();
    ToleranceSummary summary{u"GNSS Profile Tolerance RT: Not Active"_s,
                             u"GNSS Profile Tolerance PP: Not Active"_s};
    if (mode.RealTime) {
        const auto& bubble = current.ElectronicBubble;
        const QString tilt = !bubble.Enable      ? QString()
                             : bubble.TiltReject ? u",Tilt=%1"_s.arg(bubble.TiltRejectValue, 0, 'f', 2)
                                                 : u",Tilt=Off"_s;
        const QString station =
            current.Reference.ID == -1 ? u"Any"_s : u"%1"_s.arg(current.Reference.ID, 4, 10, QChar(u'0'));
        summary.realTime = u"GNSS Profile Tolerance RT: Obs=%1,Solution=%2,Elev=%3,PDOP=%4,SVs=%5,RefID=%6,"
                           u"StdDevH=%7,StdDevV=%8%9"_s.arg(mode.Observations)
                               .arg(solutionText(mode.Solution))
                               .arg(mode.SVElevation)
                               .arg(mode.PDOP, 0, 'f', 1)
                               .arg(mode.SVComputed)
                               .arg(station, metres(mode.StdDevHorz), metres(mode.StdDevVert), tilt);
    }
    if (mode.PostProcess) {
        summary.postProcessing =
            u"GNSS Profile Tolerance PP: Usage=%1,TimeLessThan5SV=%2,TimeLessThan6SV=%3,"
            u"TimeLessThan7SV=%4,TimeLessThan8SV=%5,Time8OrMoreSV=%6"_s.arg(usageText(mode.PPUsage))
                .arg(mode.PPTime4SV)
                .arg(mode.PPTime5SV)
                .arg(mode.PPTime6SV)
                .arg(mode.PPTime7SV)
                .arg(mode.PPTime8SV);
    }
    return summary;
}

void CGPSConfig::WriteToleranceSummary(JournalBase& journal)
{
    const ToleranceSummary summary = toleranceSummary();
    // Another project's journal has not had the notes yet, however often this one had them.
    const QString project = projectFolder();
    if (summary.realTime == lastRealTimeSummary && summary.postProcessing == lastPostProcessingSummary &&
        project == m_summaryProject)
        return;
    journal.WriteNote(summary.realTime);
    journal.WriteNote(summary.postProcessing);
    lastRealTimeSummary = summary.realTime;
    lastPostProcessingSummary = summary.postProcessing;
    m_summaryProject = project;
}
