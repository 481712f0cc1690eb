#include "model/dialogs/store/CNoteDlg.h"

#include "model/dialogs/store/icons.h"
#include "model/dialogs/store/texts.h"
#include "model/points/PointAttachments.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

#include <QFile>

namespace {

/// Lasts until the program ends.
std::optional<QString>& keptNote()
{
    static std::optional<QString> note;
    return note;
}

} // namespace

CNoteDlg::CNoteDlg(const QString& pointName, QString note)
    : CZVDialog(CLoadStr(Text::PointNoteTitle).arg(pointName), "notes.htm"),
      m_photoPath(pointPhotoPath(pointName)), m_note(std::move(note)), m_keepNote(keptNote().has_value()),
      m_sound(pointVoiceNotePath(pointName))
{
    form().addText(Text::StoreNote, m_note)->setMaxLength(kLongestNote);
    form().addCheck(Text::PointNoteKeep, m_keepNote);
    addVoiceButtons();
    addPhotoRow();
    refreshButtons();
}

QString CNoteDlg::GetKeptNote()
{
    return keptNote().value_or(QString());
}

void CNoteDlg::OnOK()
{
    m_sound.Stop();
    keptNote() = m_keepNote ? std::optional(m_note) : std::nullopt;
    CZVDialog::OnOK();
}

void CNoteDlg::OnCancel()
{
    m_sound.Stop();
    CZVDialog::OnCancel();
}

void CNoteDlg::addVoiceButtons()
{
    form().addGroup(Text::VoiceNoteGroup);
    ButtonRow* row = form().addButtons();
    const auto add = [&](TextId caption, IconId icon, std::function<void()> action) {
        return row->add(caption, icon, [this, action] {
            action();
            refreshButtons();
        });
    };
    m_record = add(Text::VoiceNoteRecord, Icon::VoiceRecord, [this] { m_sound.Record(); });
    m_stop = add(Text::VoiceNoteStop, Icon::VoiceStop, [this] { m_sound.Stop(); });
    m_play = add(Text::VoiceNotePlay, Icon::VoicePlay, [this] { m_sound.Play(); });
    m_deleteVoice = add(Text::VoiceNoteDelete, Icon::Delete, [this] {
        if (Prompt::yesNo(Text::VoiceNoteGroup, Text::VoiceNoteDeleteQuestion))
            m_sound.DeleteVoiceFile();
    });
}

void CNoteDlg::addPhotoRow()
{
    form().addGroup(Text::PointPhoto);
    m_deletePhoto = form().addButtons()->add(Text::PointPhotoDelete, Icon::Delete, [this] {
        if (askYesNo(Text::PointPhotoDeleteQuestion))
            deleteAttachment(m_photoPath);
        refreshButtons();
    });
}

void CNoteDlg::refreshButtons()
{
    const bool recording = m_sound.isRecording();
    const bool recorded = m_sound.VoiceFileExists() && !recording;
    m_record->SetCheck(recording);
    m_record->setEnabled(!recording && !recorded);
    m_stop->setEnabled(recording);
    m_play->setEnabled(recorded);
    m_deleteVoice->setEnabled(recorded);
    m_deletePhoto->setEnabled(QFile::exists(m_photoPath));
}
