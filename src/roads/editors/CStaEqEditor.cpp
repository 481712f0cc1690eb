/*
 * Edits one station equation against a copy of the alignment's equations that leaves the edited
 * one out. A committed field goes through take, which reads the text, updates the internal or the
 * ahead station and rewrites the fields through showTexts. The station back is not stored: it is
 * worked out from the internal station and the other equations whenever it is shown. OnOK tries
 * the result on a further copy, and the alignment itself changes only in Apply.
 */
#include "roads/editors/CStaEqEditor.h"

#include "roads/RoadTexts.h"
#include "roads/editors/CStationMultiPrompt.h"
#include "roads/editors/texts.h"
#include "roads/texts.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {
const QString kStationCharacters = QStringLiteral("0123456789.+-");
} // namespace

CStaEqEditor::CStaEqEditor(const AlignmentTY& alignment, std::optional<std::size_t> index, double station)
    : CZVDialog(index ? Text::EditStationEquation : Text::NewStationEquation), m_alignment(alignment),
      m_index(index), m_others(alignment.staequation), m_internal(station), m_ahead(station)
{
    // An index past the end counts as none: the dialog then makes a new equation, whose ahead
    // station starts equal to its internal one.
    if (index && *index < alignment.staequation.all().size()) {
        const StaEquation& equation = alignment.staequation.all()[*index];
        m_internal = equation.staInternal;
        m_ahead = equation.staAhead;
        m_description = equation.desc;
        // Left in, the equation would count in its own station back and collide with itself when
        // the result is added again.
        m_others.remove(*index);
    } else {
        m_index.reset();
    }
    m_internalEdit = form().addRow(Text::InternalStation, new CEditEx);
    m_backEdit = form().addRow(Text::BackStation, new CEditEx);
    m_aheadEdit = form().addRow(Text::AheadStation, new CEditEx);
    m_descriptionEdit = form().addText(Text::EquationDescription, m_description);
    m_message = form().addNote(QString());
    for (const Field field : {Field::Internal, Field::Back, Field::Ahead})
        connect(edit(field), &CEditEx::committed, this, [this, field] {
            // The message goes only when all three fields stand as taken, so one good entry does
            // not hide that another is still refused.
            take(field);
            if (std::ranges::all_of(m_valid, std::identity{}))
                m_message->clear();
        });
    showTexts();
}

CEditEx* CStaEqEditor::edit(Field field) const
{
    switch (field) {
    case Field::Internal: return m_internalEdit;
    case Field::Back: return m_backEdit;
    case Field::Ahead: return m_aheadEdit;
    }
    return m_internalEdit;
}

// Every plus sign is dropped before reading, so "1+250.50" becomes "1250.50" and gives 1250.5. A
// lone "-" or "1.2.3" passes the character check but forms no number, and gives nothing just as an
// empty text does.
std::optional<double> CStaEqEditor::readStationText(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(u'+');
    if (plain.isEmpty() ||
        !std::ranges::all_of(plain, [](QChar c) { return kStationCharacters.contains(c); }))
        return std::nullopt;
    // Like the C library, read as far as the text forms a number: "12-3" is 12.
    int end = 0;
    while (end < plain.size() &&
           (plain[end].isDigit() || plain[end] == u'.' || (end == 0 && plain[end] == u'-')))
        ++end;
    bool ok = false;
    const double value = plain.left(end).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

double CStaEqEditor::backStation() const
{
    return m_others.toDisplay(m_internal, StationSide::Back);
}

// Each refusal returns before a station is assigned, so m_internal and m_ahead keep the last
// values that were taken.
bool CStaEqEditor::take(Field field)
{
    const QString text = edit(field)->text();
    const std::optional<double> value = readStationText(text);
    static constexpr TextId kMissing[] = {Text::InternalStationMissing, Text::BackStationMissing,
                                          Text::AheadStationMissing};
    static constexpr TextId kInvalid[] = {Text::InternalStationInvalid, Text::BackStationInvalid,
                                          Text::AheadStationInvalid};
    const auto which = static_cast<std::size_t>(field);
    // A refused field stays as typed, and OK is refused until it is put right.
    const auto refused = [&](const QString& message) {
        m_valid[which] = false;
        m_message->setText(message);
        return false;
    };
    if (!value)
        return refused(CLoadStr(text.trimmed().isEmpty() ? kMissing[which] : kInvalid[which]));
    switch (field) {
    case Field::Internal: m_internal = *value; break;
    case Field::Ahead: m_ahead = *value; break;
    case Field::Back: {
        // The station back is numbered by the other equations; one that they give twice is asked about.
        const std::vector<double> places =
            m_others.toInternal(*value, m_alignment.startStation(), m_alignment.endStation());
        if (places.empty())
            return refused(CLoadStr(Text::StationNotOnAlignment).arg(text));
        std::optional<double> place = places.front();
        // The number typed occurs at several places along the road. Cancelling the prompt leaves
        // no place, and the field is refused like any other unclear text.
        if (places.size() > 1)
            place = CStationMultiPrompt(m_alignment, *value, places).choose();
        if (!place)
            return refused(CLoadStr(Text::StationUnclear).arg(text));
        m_internal = *place;
        break;
    }
    }
    // The internal station and the station back are one point: taking either puts both right.
    m_valid[which] = true;
    // A good station back therefore also replaces refused text in the internal field, and the
    // other way round. The ahead station is independent and clears only its own flag.
    if (field != Field::Ahead)
        m_valid[static_cast<std::size_t>(Field::Internal)] = m_valid[static_cast<std::size_t>(Field::Back)] =
            true;
    // Must follow the flags, because showTexts skips a field still marked as refused.
    showTexts();
    return true;
}

void CStaEqEditor::showTexts()
{
    // A field that was refused keeps what was typed in it.
    const auto show = [this](Field field, double station) {
        if (m_valid[static_cast<std::size_t>(field)])
            edit(field)->setText(GetUtility().formatStation(station));
    };
    show(Field::Internal, m_internal);
    show(Field::Back, backStation());
    show(Field::Ahead, m_ahead);
}

StaEquation CStaEqEditor::result() const
{
    return {.staInternal = m_internal, .staAhead = m_ahead, .desc = m_description};
}

// Replaces the alignment's whole collection by the copy made in the constructor plus the result,
// so the equations must not be changed elsewhere while the dialog is in use.
bool CStaEqEditor::Apply(AlignmentTY& alignment) const
{
    StaEquationCollection equations = m_others;
    if (!equations.AddStaEquation(result()))
        return false;
    alignment.staequation = std::move(equations);
    return true;
}

void CStaEqEditor::OnOK()
{
    static constexpr TextId kMissing[] = {Text::InternalStationMissing, Text::BackStationMissing,
                                          Text::AheadStationMissing};
    // Tested first: a refused field leaves an older station in its member, which could pass the
    // checks below although the text on screen says something else.
    for (const Field field : {Field::Internal, Field::Back, Field::Ahead})
        if (!m_valid[static_cast<std::size_t>(field)])
            return refuse(edit(field), m_message->text().isEmpty()
                                           ? CLoadStr(kMissing[static_cast<std::size_t>(field)])
                                           : m_message->text());
    // An equation off the road would move no station that the road has.
    if (m_internal < m_alignment.startStation() - kElementEndTolerance ||
        m_internal > m_alignment.endStation() + kElementEndTolerance)
        return refuse(m_internalEdit, Text::EquationOffRoad);
    // Added to a copy, so that m_others stays without the result and Apply can still add it.
    StaEquationCollection probe = m_others;
    if (!probe.AddStaEquation(result()))
        return refuse(m_internalEdit, Text::EquationExists);
    CZVDialog::OnOK();
}
