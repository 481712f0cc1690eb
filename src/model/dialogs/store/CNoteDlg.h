#pragma once

#include "model/voice/CSound.h"
#include "ui/dialogs/CZVDialog.h"

/// A point's text note, voice note and photo. The two files change at once; the text is the caller's to take
/// after OK.
class CNoteDlg : public CZVDialog {
public:
    static constexpr int kLongestNote = 31;

    CNoteDlg(const QString& pointName, QString note);

    [[nodiscard]] const QString& note() const { return m_note; }
    /// The note that the user asked to keep for the next new points; empty when there is none.
    [[nodiscard]] static QString GetKeptNote();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void addVoiceButtons();
    void addPhotoRow();
    void refreshButtons();

    QString m_photoPath;
    QString m_note;
    bool m_keepNote;
    CSound m_sound;
    CBtn* m_record = nullptr;
    CBtn* m_stop = nullptr;
    CBtn* m_play = nullptr;
    CBtn* m_deleteVoice = nullptr;
    CBtn* m_deletePhoto = nullptr;
};
