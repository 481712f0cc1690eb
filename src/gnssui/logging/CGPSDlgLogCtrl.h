#pragma once

#include "gnss/profiles/G2ModelRow.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;
class CheckBox;
class G2;

/// Records raw observations inside the connected receiver: file name, rate and format, start and stop, the
/// receiver's memory, its formatting, its own automatic logging and its file list. What it offers follows
/// the model's row; the rate chosen is kept in the profile.
class CGPSDlgLogCtrl : public CZVDialog {
    Q_OBJECT

public:
    /// `model` is the row of the receiver model: the current profile's unless given.
    explicit CGPSDlgLogCtrl(G2& manager);
    CGPSDlgLogCtrl(G2& manager, const G2ModelRow& model);

    /// The dialog, or for a receiver of a make that logs only by its own settings a message of its state.
    DialogResult DoModal() override;
    /// True when `name` may be used; otherwise the user has been told why.
    bool ValidateFileName(const QString& name);

    /// The make whose receivers log by their own settings only.
    static constexpr quint32 kOwnLoggingMake = 0x80080000;

protected:
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void UpdateControls(bool afterAction);
    /// The models whose memory card or flash may be missing.
    void applyMediumRules();
    void OnFormatChanged();
    void OnStartStop();
    void OnFormatMemory();
    void OnFiles();
    void OnTimer();
    void rearm(std::chrono::milliseconds after);

    G2& m_manager;
    const G2ModelRow m_model;
    QString m_fileName;
    int m_format = 1;
    bool m_autoLogging = false;
    bool m_logging = false;
    QTimer m_timer;

    CEditEx* m_name;
    CComboEx* m_rate;
    CComboEx* m_formats;
    CStaticEx* m_total;
    CStaticEx* m_free;
    CheckBox* m_auto;
    CBtn* m_startStop;
    CBtn* m_files;
    CBtn* m_formatMemory;
};
