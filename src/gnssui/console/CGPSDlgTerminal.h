#pragma once

#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class G2;
class QPlainTextEdit;
struct LinkMessage;

/// A text console to the connected receiver: typed commands, or the lines of a script file, go to the
/// receiver's port with CR LF, and all that the receiver sends back is shown. While it is open the driver
/// hears nothing of the port; closing hands the port back and restarts the receiver's output. Command
/// history, replies and the script folder are kept for the next opening.
class CGPSDlgTerminal : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSDlgTerminal(G2& manager);

    /// Runs the console with the port handed over to it. Ok when the user reset the receiver: the caller
    /// then disconnects it.
    DialogResult DoModal() override;
    /// Sends one line; an empty one sends nothing. False when nothing was sent.
    bool SendCommand(QString command);

protected:
    void OnInitDialog() override;
    /// Imports a script.
    void OnOK() override;
    void OnCancel() override;
    /// Clears the replies.
    void OnExtra() override;
    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    void takePort();
    void returnPort();
    /// After a reset: the port stays as the console set it, and no longer answers to it.
    void leavePort();
    void OnPortMessage(const LinkMessage& message);
    void ImportScript();
    void showReply();

    G2& m_manager;
    CComboEx* m_command;
    QPlainTextEdit* m_reply;
    bool m_reset = false;
    bool m_tookPort = false;
    int m_framing = 0;
};
