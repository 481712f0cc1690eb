/*
 * Runs a text console on the connected receiver's port. DoModal takes the port from the driver
 * before the window opens and afterwards either returns it or, when a reset was sent, leaves it as
 * it is. Typed commands and script lines share SendCommand, while incoming data reaches
 * OnPortMessage through the consumer set in takePort. History, replies and script folder live in a
 * static store outside the dialog, and the reply box is redrawn from that store.
 */
#include "gnssui/console/CGPSDlgTerminal.h"

#include "gnss/G2.h"
#include "gnss/internet/G2Internet.h"
#include "gnssui/console/icons.h"
#include "gnssui/console/texts.h"
#include "gnssui/profiles/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "services/Product.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

/// What the console keeps between openings, as the manager keeps one console for the run.
struct ConsoleMemory {
    // Latest command first, in the order of the combo box.
    QStringList history;
    QString reply;
    // Empty until a script has been chosen; the data folder is offered until then.
    QString scriptFolder;
};

// Returns a reference to the one static store, created on first use, so changes made through it
// last for the rest of the run.
ConsoleMemory& memory()
{
    static ConsoleMemory kept;
    return kept;
}

constexpr auto kScriptPause = std::chrono::milliseconds(500);
// Upper limit for one read from the script file; what a longer line has left over is read and sent
// as the next command.
constexpr qsizetype kLongestScriptLine = 999;
constexpr char kFirstPrintable = ' ';
constexpr char kDelete = 127;

} // namespace

CGPSDlgTerminal::CGPSDlgTerminal(G2& manager)
    : CZVDialog(Text::ConsoleTitle, "gps-command-console.htm"), m_manager(manager)
{
    m_reply = addContent<QPlainTextEdit>();
    m_reply->setReadOnly(true);
    m_reply->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_command = form().addRow(Text::ConsoleCommand, new CComboEx);
    m_command->setEditable(true);
    auto* send = new CBtn(Text::ConsoleSend, Icon::ConsoleSend);
    send->onTap([this] { SendCommand(m_command->currentText()); });
    form().addTrailer(m_command, send);
}

// The result follows m_reset alone, not what the base dialog returns, so Ok means that a reset was
// sent. The flag is cleared first because the same console object can be opened again.
DialogResult CGPSDlgTerminal::DoModal()
{
    takePort();
    m_reset = false;
    CZVDialog::DoModal();
    if (m_reset)
        leavePort();
    else
        returnPort();
    return m_reset ? DialogResult::Ok : DialogResult::Cancel;
}

void CGPSDlgTerminal::takePort()
{
    G2Base* driver = m_manager.driver();
    m_tookPort = driver != nullptr;
    if (!driver)
        return;
    CGPSSerial& port = driver->port();
    // The framing in use must be saved before PrintableLine replaces it below, since returnPort
    // restores it from here.
    m_framing = int(port.messageMode());
    driver->StopOutput();
    driver->internet().SetPaused(true);
    port.setInactivityCheck(false);
    port.SetMessageMode(FramingMode::PrintableLine);
    port.setConsumerWindow(this, [this](const LinkMessage& message) { OnPortMessage(message); });
}

void CGPSDlgTerminal::returnPort()
{
    // The driver is asked for again, as the receiver may have been disconnected while the console
    // was open; then there is no port to give back.
    G2Base* driver = m_manager.driver();
    if (!m_tookPort || !driver)
        return;
    CGPSSerial& port = driver->port();
    port.setConsumerWindow(nullptr);
    port.setInactivityCheck(true);
    // The saved framing is back in place before output restarts, so that the driver's messages are
    // not cut up as printable lines.
    port.SetMessageMode(FramingMode(m_framing));
    driver->internet().SetPaused(false);
    driver->StopOutput();
    driver->StartOutput();
    m_tookPort = false;
}

void CGPSDlgTerminal::leavePort()
{
    G2Base* driver = m_manager.driver();
    if (!m_tookPort || !driver)
        return;
    // The port keeps the console's settings until the reset receiver is disconnected, but this console is
    // gone: what the receiver says as it restarts goes nowhere, neither here nor to the driver.
    driver->port().setConsumerWindow(driver, [](const LinkMessage&) {});
    m_tookPort = false;
}

void CGPSDlgTerminal::OnInitDialog()
{
    // The buttons have other jobs than usual: OK imports a script, the extra button clears the
    // replies, and only Cancel closes the console.
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ConsoleImport, Icon::Folder);
    SetExtraButton(Text::ConsoleClear, Icon::ConsoleClear);
    SetCancelButton(Text::Close, Icon::Cancel);
    m_command->clear();
    m_command->addItems(memory().history);
    // Filling an empty combo box selects its first entry; this blanks the command line again.
    m_command->setCurrentText({});
    showReply();
    m_command->setFocus();
}

bool CGPSDlgTerminal::SendCommand(QString command)
{
    // Lines read from a script still carry their line end. It is stripped so that exactly one CR
    // LF goes out and the history holds the bare command.
    while (command.endsWith(u'\n') || command.endsWith(u'\r'))
        command.chop(1);
    bool sent = false;
    if (!command.isEmpty()) {
        G2Base* driver = m_manager.driver();
        if (!driver) {
            showMessage(Text::NoReceiverConnected);
        } else {
            sent = driver->WritePort(command.toLatin1() + "\r\n");
            // A repeated command moves to the top instead of appearing twice: with A, B, C in the
            // list, sending C leaves C, A, B.
            if (const int index = m_command->findText(command); index >= 0)
                m_command->removeItem(index);
            m_command->insertItem(0, command);
            m_command->setCurrentIndex(0);
        }
    }
    m_command->setFocus();
    // The sent text stays selected, so the next typing replaces it.
    if (m_command->lineEdit())
        m_command->lineEdit()->selectAll();
    // Only the whole word counts, in upper or lower case, and only when the port took it. The flag
    // tells DoModal not to restore the port and ends a running script.
    if (sent && command.compare(u"reset", Qt::CaseInsensitive) == 0) {
        showMessage(CLoadStr(Text::ConsoleReset).arg(GetProductName(), GetProductName()));
        m_reset = true;
        CZVDialog::OnCancel();
    }
    return sent;
}

void CGPSDlgTerminal::OnPortMessage(const LinkMessage& message)
{
    if (message.kind != LinkMessage::Kind::Data || message.bytes.isEmpty())
        return;
    QByteArray bytes = message.bytes;
    // Compared as unsigned because char may be signed: the byte 0xE9 would then be negative,
    // whereas here it is 233 and becomes a blank like the control characters.
    for (char& byte : bytes)
        if (static_cast<unsigned char>(byte) < kFirstPrintable || static_cast<unsigned char>(byte) >= kDelete)
            byte = ' ';
    QString& reply = memory().reply;
    if (!reply.isEmpty())
        reply += u"\r\n"_s;
    reply += QString::fromLatin1(bytes);
    showReply();
}

void CGPSDlgTerminal::showReply()
{
    // Replacing the text moves the view back to the top, so it is scrolled to the newest reply
    // each time.
    m_reply->setPlainText(memory().reply);
    m_reply->verticalScrollBar()->setValue(m_reply->verticalScrollBar()->maximum());
}

// The base class is not called, so the console stays open after an import.
void CGPSDlgTerminal::OnOK()
{
    ImportScript();
}

void CGPSDlgTerminal::ImportScript()
{
    const QString folder = memory().scriptFolder.isEmpty() ? Paths::dataFolder() : memory().scriptFolder;
    const std::optional<QString> path = CFileBrowse::openFile(Text::ConsoleScriptTitle, u"*"_s, folder);
    if (!path)
        return;
    memory().scriptFolder = QFileInfo(*path).absolutePath();
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return showMessage(CLoadStr(Text::ConsoleNoScript).arg(*path));
    // The loop also watches m_reset, since SendCommand may close the console in the middle of a
    // script.
    while (!file.atEnd() && !m_reset) {
        const QString line = QString::fromLatin1(file.readLine(kLongestScriptLine));
        // A line of the script that resets the receiver ends the script and the console.
        if (!SendCommand(line) && !m_manager.driver())
            return;
        // The condition is never true, so the wait lasts the full half second between two lines.
        if (!m_reset)
            Clock::instance().waitUntil([] { return false; }, kScriptPause);
    }
}

// Both copies are emptied; with only the box cleared, the next message would bring the old replies
// back.
void CGPSDlgTerminal::OnExtra()
{
    memory().reply.clear();
    m_reply->clear();
}

void CGPSDlgTerminal::OnCancel()
{
    QStringList& history = memory().history;
    history.clear();
    // The history is rebuilt from the list's entries, so text typed but not sent is not kept.
    for (int i = 0; i < m_command->count(); ++i)
        history << m_command->itemText(i);
    CZVDialog::OnCancel();
}

bool CGPSDlgTerminal::PreTranslateMessage(QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Enter in the command box sends the line and is consumed here, so it does not reach the base
    // dialog's key handling.
    if (enter && m_command->isAncestorOf(focusWidget())) {
        SendCommand(m_command->currentText());
        return true;
    }
    return CZVDialog::PreTranslateMessage(key);
}
