/*
 * Runs the editing that both offsets dialogs share, on a copy of the record and on texts bound to
 * the fields. Leaving a field compares its text with the one remembered in `m_before`; only a
 * changed text is parsed, reformatted and allowed to switch the offsets on. OK leaves every field
 * first, then lets the subclass take the texts, and writes to the program's record only when that
 * succeeds.
 */
#include "measure/offsets/COffsetsDlgBase.h"

#include "measure/offsets/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

COffsetsDlgBase::COffsetsDlgBase(COffsets& record)
    : CZVDialog(Text::OffsetsTitle, "GroupCodes.htm"), m_record(record), m_target(&record)
{
    ButtonRow* states = form().addButtons();
    // In the order of `OffsetState`, since a button's index is stored as RunningState.
    const TextId captions[] = {Text::OffsetsEvery, Text::OffsetsNextOnly, Text::OffsetsOff};
    for (int state = 0; state < static_cast<int>(m_states.size()); ++state) {
        m_states[state] = states->add(captions[state], {}, [this, state] {
            m_record.RunningState = state;
            UpdateButtons();
        });
        m_states[state]->setCheckable(true);
    }
}

bool COffsetsDlgBase::take(const Result<double>& parsed, double& value, QString& error)
{
    if (!parsed) {
        error = parsed.message();
        return false;
    }
    value = *parsed;
    return true;
}

CEditEx* COffsetsDlgBase::addValue(int index, const Caption& label, QWidget* trailer)
{
    CEditEx* field = form().addText(label, m_texts[index]);
    m_fields[index] = field;
    if (trailer)
        form().addTrailer(field, trailer);
    auto* zero = new CBtn(Text::OffsetsZero);
    zero->onTap([this, index] {
        m_texts[index] = formatted(index, 0);
        // Remembered as well, so that zeroing does not count as typing and leaves switched-off
        // offsets off.
        m_before[index] = m_texts[index];
        UpdateButtons();
    });
    form().addTrailer(field, zero);
    connect(field, &QLineEdit::editingFinished, this, [this, index] { leaveField(index); });
    return field;
}

void COffsetsDlgBase::leaveField(int index)
{
    m_texts[index] = m_fields[index]->text();
    if (m_texts[index] == m_before[index])
        return;
    double value = 0;
    QString error;
    // A text that does not parse stays as typed; OK then says what is wrong with it.
    if (parse(index, m_texts[index], value, error)) {
        m_texts[index] = formatted(index, value);
        // Typing 1.5 while the offsets are off arms them for the next observation; Always and
        // NextOnly stay.
        if (switchesOn(index) && m_record.RunningState == static_cast<int>(OffsetState::Off))
            m_record.RunningState = static_cast<int>(OffsetState::NextOnly);
    }
    // The reformatted text is remembered, so leaving the field again, as `OnOK` does, changes
    // nothing.
    m_before[index] = m_texts[index];
    UpdateButtons();
}

void COffsetsDlgBase::UpdateButtons()
{
    for (int state = 0; state < static_cast<int>(m_states.size()); ++state)
        m_states[state]->SetCheck(m_record.RunningState == state);
    form().refresh();
}

void COffsetsDlgBase::showTexts()
{
    m_before = m_texts;
    UpdateButtons();
}

void COffsetsDlgBase::OnOK()
{
    // Tapping OK leaves the field being edited, as any other tap does.
    for (int index = 0; index < static_cast<int>(m_fields.size()); ++index)
        if (m_fields[index])
            leaveField(index);
    int failed = 0;
    QString error;
    if (!takeTexts(failed, error)) {
        CPrompt(Text::OffsetsInputError).ShowMessage(error);
        // `failed` must be a row index from 0 to 2, as the setters of `COffsets` number their
        // fields.
        if (CEditEx* field = m_fields[failed]) {
            field->setFocus();
            field->selectAll();
        }
        // The dialog stays open with the texts as typed.
        return;
    }
    if (m_target)
        *m_target = m_record;
    CZVDialog::OnOK();
}
