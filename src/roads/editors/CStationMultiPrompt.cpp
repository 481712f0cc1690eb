/*
 * Lets the user pick one of several internal stations that share a display station. The list and
 * the candidates run in the same order, so the selected row is the index of the candidate. Each
 * change of row rewrites the description from the alignment's equations, and choose hands back the
 * station once the dialog is confirmed.
 */
#include "roads/editors/CStationMultiPrompt.h"

#include "roads/RoadTexts.h"
#include "roads/editors/texts.h"
#include "roads/texts.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {
// Two lines of the description are indented under the one before.
const QString kIndent = QStringLiteral("  ");
} // namespace

CStationMultiPrompt::CStationMultiPrompt(const AlignmentTY& alignment, double displayStation,
                                         std::span<const double> candidates)
    : CZVDialog(Text::StationOccurrenceTitle), m_alignment(alignment),
      m_candidates(candidates.begin(), candidates.end())
{
    SetButtonLayout(ButtonLayout::OkCancel);
    form().addNote(CLoadStr(Text::StationOccurrenceQuestion).arg(GetUtility().formatStation(displayStation)));
    m_list = form().addRow(Text::Occurrence, new CComboEx);
    // The rows show internal stations, since the display station is the same for all of them.
    for (std::size_t i = 0; i < m_candidates.size(); ++i)
        m_list->AddItem(GetUtility().formatStation(m_candidates[i]), static_cast<int>(i));
    m_list->setCurrentIndex(0);
    m_description = form().addNote(QString());
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { showDescription(); });
    // Row 0 was set before the signal was connected, so the first description is written here.
    showDescription();
}

// Cancelling gives nothing rather than 0, which can be a real station.
std::optional<double> CStationMultiPrompt::choose()
{
    if (!confirmed())
        return std::nullopt;
    return GetSelectedStation();
}

double CStationMultiPrompt::GetSelectedStation() const
{
    const int index = m_list->currentIndex();
    return index >= 0 && index < static_cast<int>(m_candidates.size()) ? m_candidates[index] : 0.0;
}

QString CStationMultiPrompt::equationStations(const StaEquation& equation) const
{
    const QString back = formatDisplayStation(m_alignment, equation.staInternal, StationSide::Back);
    const QString ahead = formatDisplayStation(m_alignment, equation.staInternal, StationSide::Ahead);
    return CLoadStr(Text::LabelStationBack).arg(back) + u' ' + CLoadStr(Text::LabelStationAhead).arg(ahead);
}

void CStationMultiPrompt::showDescription()
{
    const double station = GetSelectedStation();
    const StaEquation* previous = nullptr;
    const StaEquation* next = nullptr;
    // Relies on the equations ascending by internal station. With equations at 100 and 300,
    // station 200 lies between the two; station 100 itself still counts as before the first, so it
    // gets no previous one.
    for (const StaEquation& equation : m_alignment.staequation.all()) {
        if (station <= equation.staInternal + kElementEndTolerance) {
            next = &equation;
            break;
        }
        previous = &equation;
    }
    // Both halves add two lines, the second one empty at an end of the alignment, so the text has
    // four lines in every case.
    QStringList lines;
    if (previous)
        lines << CLoadStr(Text::BetweenEquation) << kIndent + equationStations(*previous);
    else
        lines << CLoadStr(Text::BetweenStart) << QString();
    if (next)
        lines << CLoadStr(Text::AndEquation) << kIndent + equationStations(*next);
    else
        lines << CLoadStr(Text::AndEnd) << QString();
    m_description->setText(lines.join(u'\n'));
}
