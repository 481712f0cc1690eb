/*
 * Shows how well a traverse closes, writes that result to the journal and adjusts the traverse on
 * request. ComputeClosure fills one text per line, and both the readouts and the journal report
 * use those texts, so the report repeats what the dialog showed. An adjustment writes the report
 * and the adjusted points, replays the journal, puts the closing definition back and computes
 * again. Closing the dialog writes the report once more, with the figures then in force.
 */
#include "measure/traverse/CTravCloseDlg.h"

#include "measure/traverse/texts.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The constructor pairs these labels with the readouts by index, so their order has to match the
// line constants that index m_texts, and there must be at least Lines of them.
constexpr std::array kLabels{Text::TraverseLengthLabel,     Text::TraverseLegsLabel,
                             Text::TraverseMisclosureLabel, Text::TraverseDifferencesLabel,
                             Text::TraverseAngularLabel,    Text::TraversePrecisionLabel,
                             Text::TraverseVerticalLabel,   Text::TraverseVerticalPrecisionLabel};

// Gives the precision as a whole number: 12345.6 becomes "1:12346". An undefined ratio is worded
// as an exact closure, so callers first check that the closure exists at all.
QString ratio(double value)
{
    return defined(value) ? u"1:%1"_s.arg(value, 0, 'f', 0) : CLoadStr(Text::TraverseExact);
}

/// The reference, the azimuth and the point that the closure was defined by, for the report.
QStringList definitionLines(const TraverseState& traverse)
{
    const CSurveyUtility& units = GetUtility();
    QStringList lines;
    if (!traverse.closingPoint.IsDefined() && !traverse.closingReference.IsDefined())
        return lines;
    // A reference that names no point leaves no azimuth to report.
    const QString azimuth = defined(traverse.closingAzimuth) ? units.formatAzimuth(traverse.closingAzimuth)
                                                             : CLoadStr(Text::TraverseNotAvailable);
    // A closing reference takes precedence over an azimuth. With only a closing point defined, the
    // azimuth line is written, followed by the point.
    lines << (traverse.closingReference.IsDefined()
                  ? CLoadStr(Text::TraverseReportReference).arg(traverse.closingReference.name)
                  : CLoadStr(Text::TraverseReportAzimuth).arg(azimuth));
    if (traverse.closingPoint.IsDefined())
        lines << CLoadStr(Text::TraverseReportPoint).arg(traverse.closingPoint.name);
    return lines;
}

} // namespace

CTravCloseDlg::CTravCloseDlg(TraverseState& traverse)
    : CZVDialog(Text::TraverseCloseTitle, "traverse_report.htm"), m_traverse(traverse)
{
    useCloseButtonOnly();
    for (int line = 0; line < Lines; ++line)
        m_readouts[line] = form().addReadout(kLabels[line]);
    form().addNote(Text::TraverseSigns);
    ButtonRow* buttons = form().addButtons();
    m_compass = buttons->add(Text::TraverseCompass, {}, [this] { Adjust(Adjustment::Compass); });
    m_angles = buttons->add(Text::TraverseAngles, {}, [this] { Adjust(Adjustment::Angles); });
    m_elevations = buttons->add(Text::TraverseElevations, {}, [this] { Adjust(Adjustment::Elevations); });
    // Comes last because it sets the readouts and enables the buttons created above.
    ComputeClosure();
}

ClosureKind CTravCloseDlg::kind() const
{
    // Any mode other than 1 counts as closing on a station. The closure and the adjustments that
    // need the kind both ask here, so they work on the same one.
    return m_traverse.closingMode == 1 ? ClosureKind::Foresight : ClosureKind::Station;
}

void CTravCloseDlg::ComputeClosure()
{
    const CSurveyUtility& units = GetUtility();
    // The leading :: reaches the free function; without it the member of the same name, which
    // takes no arguments, would hide it.
    m_closure = ::ComputeClosure(m_traverse, kind());
    const TraverseClosure& c = m_closure;
    const QString none = CLoadStr(Text::TraverseNotAvailable);
    m_texts[Length] = units.FormatLength(c.length);
    m_texts[Legs] = QString::number(c.legCount);
    m_texts[Misclosure] =
        c.linear ? units.FormatLength(c.misclosure) + u' ' + units.formatAzimuth(c.misclosureAzimuth) : none;
    // Left empty rather than marked as not available, since the misclosure line already says so.
    m_texts[Differences] =
        c.linear ? CLoadStr(Text::TraverseDifferences)
                       .arg(units.FormatLength(c.northDifference), units.FormatLength(c.eastDifference))
                 : QString();
    // Only a traverse that closes at all can say that its angles do not.
    const bool closes = m_traverse.closingPoint.IsDefined() || m_traverse.closingReference.IsDefined();
    // Three outcomes: the angular misclosure, a text saying that a closing traverse has no angular
    // check, or not available when nothing was chosen to close on.
    m_texts[Angular] = c.angular ? units.FormatAngle(c.angularMisclosure)
                       : closes  ? CLoadStr(Text::TraverseNoAngular)
                                 : none;
    m_texts[Precision] = c.linear ? ratio(c.horizontalRatio()) : none;
    m_texts[Vertical] = c.vertical ? units.FormatLength(c.verticalMisclosure) : none;
    m_texts[VerticalPrecision] = c.vertical ? ratio(c.verticalRatio()) : none;
    for (int line = 0; line < Lines; ++line)
        m_readouts[line]->setText(m_texts[line]);
    // Each adjustment is offered only when the closure has the part it distributes: linear for
    // compass, angular for angles, vertical for elevations.
    m_compass->setEnabled(c.linear);
    m_angles->setEnabled(c.angular);
    m_elevations->setEnabled(c.vertical);
}

void CTravCloseDlg::WriteClosureReport() const
{
    // With no journal the report is skipped silently, so closing the dialog still works.
    CTDSRaw* journal = CTDSRaw::find();
    if (!journal)
        return;
    journal->WriteNote(CLoadStr(Text::TraverseCloseTitle));
    journal->WriteNote(CLoadStr(Text::TraverseSigns));
    journal->WriteNote(CLoadStr(Text::TraverseReportLength) + m_texts[Length]);
    journal->WriteNote(CLoadStr(Text::TraverseReportLegs) + m_texts[Legs]);
    for (const QString& line : definitionLines(m_traverse))
        journal->WriteNote(line);
    journal->WriteNote(CLoadStr(Text::TraverseReportMisclosure) + m_texts[Misclosure]);
    // The 29 blanks stand in place of a label, as this line continues the misclosure above it.
    journal->WriteNote(QString(29, u' ') + m_texts[Differences]);
    journal->WriteNote(CLoadStr(Text::TraverseReportAngular) + m_texts[Angular]);
    journal->WriteNote(CLoadStr(Text::TraverseReportPrecision) + m_texts[Precision]);
    journal->WriteNote(CLoadStr(Text::TraverseReportVertical) + m_texts[Vertical]);
    journal->WriteNote(CLoadStr(Text::TraverseReportVerticalPrecision) + m_texts[VerticalPrecision]);
}

void CTravCloseDlg::Adjust(Adjustment adjustment)
{
    struct Wording {
        TextId question;
        TextId note;
    };
    const Wording wording = adjustment == Adjustment::Compass
                                ? Wording{Text::TraverseAskCompass, Text::TraverseNoteCompass}
                            : adjustment == Adjustment::Angles
                                ? Wording{Text::TraverseAskAngles, Text::TraverseNoteAngles}
                                : Wording{Text::TraverseAskElevations, Text::TraverseNoteElevations};
    CPrompt prompt(Text::TraverseAdjustTitle);
    prompt.SetHelpPage(u"traverse_adjustment.htm"_s);
    // Declining leaves both the journal and the traverse untouched.
    if (!prompt.ShowYesNo(wording.question))
        return;
    // Checked here as well as in WriteClosureReport, because the pointer is used directly below.
    CTDSRaw* journal = CTDSRaw::find();
    if (!journal)
        return;
    // Copied by value before the replay, which would change anything merely referred to.
    const Pnt closingPoint = m_traverse.closingPoint;
    const Pnt closingReference = m_traverse.closingReference;
    const double closingAzimuth = m_traverse.closingAzimuth;
    {
        // The report, the adjusted stations and every point stored again from them are one piece of work:
        // a crash leaves all of it or none.
        const JournalBatch batch;
        // Written before the adjustment, so the journal keeps the figures that led to it.
        WriteClosureReport();
        journal->WriteNote(CLoadStr(wording.note));
        const std::vector<Pnt> adjusted =
            adjustment == Adjustment::Compass  ? AdjustTraverseCompass(m_traverse, m_closure, kind())
            : adjustment == Adjustment::Angles ? AdjustTraverseAngles(m_traverse, m_closure)
                                               : AdjustTraverseElevation(m_traverse, m_closure, kind());
        // The points have to be in the journal before it is replayed, or the replay would run
        // without them.
        for (const Pnt& point : adjusted)
            journal->WriteAdjustedPoint(point);
        // The replay rebuilds the traverse; what the surveyor chose to close on stays.
        journal->ProcessRawFile(ReplayMode::RecomputeOverwrite);
    }
    // Restored before ComputeClosure, which reads the closing point and reference to decide what
    // can be shown.
    m_traverse.closingPoint = closingPoint;
    m_traverse.closingReference = closingReference;
    m_traverse.closingAzimuth = closingAzimuth;
    ComputeClosure();
}

void CTravCloseDlg::OnCancel()
{
    // After one adjustment the journal therefore holds two reports, one from before it and one
    // from after it.
    WriteClosureReport();
    CZVDialog::OnCancel();
}
