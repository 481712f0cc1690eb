/*
 * Starts and stops raw data logging in the receiver and leads to its files and memory. DoModal
 * first diverts the models that are served elsewhere; for the rest, UpdateControls is the place
 * where the logging state is read and the controls are enabled to match. That state comes from the
 * driver if the model reports it, and otherwise from the record OnStartStop keeps in the profile.
 * A single-shot timer refreshes the memory figures and is stopped while files or formatting are
 * open.
 */
#include "gnssui/logging/CGPSDlgLogCtrl.h"

#include "gnss/G2.h"
#include "gnssui/logging/CGPSDlgLogCtrlCHC.h"
#include "gnssui/logging/CGPSDlgLogView.h"
#include "gnssui/logging/icons.h"
#include "gnssui/logging/texts.h"
#include "platform/base/Clock.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"

#include <array>

namespace {

// The position is the meaning: entry i belongs to bit i of the model's rate mask, and the stored
// rate is 1 << i, so one second at index 4 is 16. Inserting an entry in the middle would change
// what stored rates mean.
constexpr std::array kRates{Text::LoggingRate50ms,  Text::LoggingRate100ms, Text::LoggingRate200ms,
                            Text::LoggingRate500ms, Text::LoggingRate1s,    Text::LoggingRate2s,
                            Text::LoggingRate5s,    Text::LoggingRate10s,   Text::LoggingRate15s,
                            Text::LoggingRate30s,   Text::LoggingRate60s};
// These three serve both as bits of the model's format mask and as the single chosen value handed
// to StartLogging.
constexpr int kOwnFormat = 1;
constexpr int kRinex2 = 2;
constexpr int kRinex3 = 4;
constexpr auto kSoon = std::chrono::milliseconds(1000);
constexpr auto kMemoryRefresh = std::chrono::milliseconds(30000);
/// The receiver settles after a start or a stop before it tells its state.
constexpr auto kSettle = std::chrono::milliseconds(1000);

/// Models whose status names a missing medium instead of a file.
constexpr quint32 kMediumInStatus = 0x00040004;
/// Models that log only onto a memory card, which names the file.
constexpr quint32 kCardOnly[] = {0x20000001, 0x20000002};
/// Models that name a RINEX 3 file themselves.
constexpr quint32 kOwnRinex3Name[] = {0x80010002, 0x80010008};
/// A model whose format question adds a word on keeping it powered.
constexpr quint32 kFormatKeepOn = 0x80010001;

bool isCardOnly(quint32 code)
{
    return std::ranges::find(kCardOnly, code) != std::end(kCardOnly);
}

// Explicit ASCII ranges refuse accented letters, which a general letter test would let through.
// The dot is refused too, which fits the comparison in ValidateFileName that cuts listed names at
// their first dot.
bool allowedInName(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' ||
           c == u'_';
}

} // namespace

CGPSDlgLogCtrl::CGPSDlgLogCtrl(G2& manager) : CGPSDlgLogCtrl(manager, manager.config().model()) {}

CGPSDlgLogCtrl::CGPSDlgLogCtrl(G2& manager, const G2ModelRow& model)
    : CZVDialog(Text::LoggingTitle, "GPS_Raw_Data_Logging.htm"), m_manager(manager), m_model(model)
{
    Form& f = form();
    m_name = f.addText(Text::LoggingFileName, m_fileName);
    // A limit of zero means the model takes no name; the field then keeps a length of one and
    // UpdateControls disables it.
    m_name->setMaxLength(std::max(1, int(m_model.rawFileNameLimit)));
    FormChoices<int> rates;
    // A mask of 0x30, for example, offers one and two seconds with the values 16 and 32.
    for (size_t i = 0; i < kRates.size(); ++i)
        if (m_model.rawRates & (1u << i))
            rates.push_back({kRates[i], 1 << i});
    m_rate = f.addChoice(Text::LoggingRate, m_manager.config().current.RawLogging.Rate, rates);
    FormChoices<int> formats;
    if (m_model.rawFormats & kOwnFormat)
        formats.push_back({QString::fromUtf8(m_model.ownRawFormatName), kOwnFormat});
    if (m_model.rawFormats & kRinex2)
        formats.push_back({QStringLiteral("RINEX2"), kRinex2});
    if (m_model.rawFormats & kRinex3)
        formats.push_back({QStringLiteral("RINEX3"), kRinex3});
    m_formats = f.addChoice(Text::LoggingFormat, m_format, formats);
    connect(&f, &Form::changed, this, [this](QWidget* field) {
        if (field == m_formats)
            OnFormatChanged();
    });
    // A model that has nothing but its own format leaves no choice to make, so the row is hidden.
    f.setRowVisible(m_formats, m_model.rawFormats != kOwnFormat);
    m_total = f.addReadout(Text::LoggingTotalMemory);
    m_free = f.addReadout(Text::LoggingFreeMemory);
    m_auto = f.addCheck(Text::LoggingAutomatic, m_autoLogging);
    // The clicked signal comes from the user and not from setting the box in code, so showing the
    // receiver's state does not send it back.
    connect(m_auto, &QAbstractButton::clicked, this, [this] {
        if (G2Base* driver = m_manager.driver())
            driver->SetAutoLogging(m_autoLogging);
    });
    ButtonRow* buttons = f.addButtons();
    m_startStop = buttons->add(Text::LoggingStart, Icon::LoggingStart, [this] { OnStartStop(); });
    m_files = buttons->add(Text::LoggingFiles, Icon::LoggingFiles, [this] { OnFiles(); });
    m_formatMemory =
        buttons->add(Text::LoggingFormatMemory, Icon::LoggingFormatMemory, [this] { OnFormatMemory(); });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CGPSDlgLogCtrl::OnTimer);
}

DialogResult CGPSDlgLogCtrl::DoModal()
{
    if (CGPSDlgLogCtrlCHC::servesModel(m_model.code))
        return CGPSDlgLogCtrlCHC(m_manager).DoModal();
    G2Base* driver = m_manager.driver();
    // Receivers of this make get a message with the current state in place of the dialog; without
    // a driver it reads as off.
    if (m_model.make() == kOwnLoggingMake) {
        const bool on = driver && driver->IsRawLogging();
        Prompt::message(
            Text::LoggingTitle,
            CLoadStr(Text::LoggingOwnReceiver).arg(CLoadStr(on ? Text::LoggingOn : Text::LoggingOff)));
        return DialogResult::Cancel;
    }
    return CZVDialog::DoModal();
}

void CGPSDlgLogCtrl::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(Text::Close);
    m_files->setVisible(m_model.fileList != 0);
    m_formatMemory->setVisible(m_model.memoryFormat != 0);
    // Both rows stay hidden until OnTimer gets figures from the receiver.
    for (CStaticEx* memory : {m_total, m_free}) {
        memory->setText(CLoadStr(Text::LoggingMemoryUnknown));
        form().setRowVisible(memory, false);
    }
    G2Base* driver = m_manager.driver();
    // The row appears only if the model has the feature and the receiver answers; the call also
    // fills in the state the box shows.
    const bool automatic = m_model.autoLogging && driver && driver->GetAutoLogging(m_autoLogging);
    form().setRowVisible(m_auto, automatic);
    UpdateControls(false);
    rearm(kSoon);
}

// Starting a running timer restarts it, so a new delay replaces the pending one.
void CGPSDlgLogCtrl::rearm(std::chrono::milliseconds after)
{
    m_timer.start(after);
}

void CGPSDlgLogCtrl::UpdateControls(bool afterAction)
{
    G2Base* driver = m_manager.driver();
    structProfileG2::RawLoggingBlock& stored = m_manager.config().current.RawLogging;
    if (m_model.loggingState && driver) {
        // The condition is never true, so the wait lasts the full settling time.
        if (afterAction)
            Clock::instance().waitUntil([] { return false; }, kSettle);
        QString file;
        if (driver->GetLoggingStatus(file)) {
            // An empty file name from a successful call means that nothing is being logged.
            m_logging = !file.isEmpty();
            // If the call fails, the models tested next still take the text, which
            // applyMediumRules reads; other models keep their earlier state and name.
            m_fileName = file;
        } else if (m_model.code == kMediumInStatus || isCardOnly(m_model.code)) {
            m_fileName = file;
        }
    } else {
        m_logging = stored.Active;
        m_fileName = m_logging ? QString(stored.Filename) : QString();
    }
    m_startStop->setCaption(m_logging ? Text::LoggingStop : Text::LoggingStart);
    m_startStop->SetIcon(m_logging ? Icon::LoggingStop : Icon::LoggingStart);
    Form& f = form();
    f.setRowEnabled(m_rate, !m_logging);
    f.setRowEnabled(m_formats, !m_logging);
    f.setRowEnabled(m_name, m_model.rawFileNameLimit > 0 && !m_logging);
    m_startStop->setEnabled(driver != nullptr);
    m_files->setEnabled(true);
    m_formatMemory->setEnabled(true);
    // Has to follow the general enabling above, since it takes some of it back, and to precede the
    // refresh that shows a changed name.
    applyMediumRules();
    f.refresh();
}

void CGPSDlgLogCtrl::applyMediumRules()
{
    Form& f = form();
    const auto noMedium = [&](TextId message) {
        m_startStop->setEnabled(false);
        f.setRowEnabled(m_name, false);
        f.setRowEnabled(m_rate, false);
        m_files->setEnabled(false);
        m_fileName = CLoadStr(message);
        // The message is shown in the name field, so the length limit is raised where needed; a
        // limit of 8 would otherwise cut it short.
        m_name->setMaxLength(std::max(m_name->maxLength(), int(m_fileName.size())));
    };
    if (m_model.code == kMediumInStatus) {
        m_formatMemory->setEnabled(false);
        if (m_fileName.contains(u"flash"_s))
            noMedium(Text::LoggingNoFlash);
        else if (m_fileName.contains(u"sd-card"_s))
            noMedium(Text::LoggingNoCard);
    } else if (isCardOnly(m_model.code)) {
        f.setRowEnabled(m_name, false);
        // For these models an empty name means there is no card. With a card in place, formatting
        // waits until logging has stopped.
        if (m_fileName.isEmpty()) {
            noMedium(Text::LoggingNoCard);
            m_formatMemory->setEnabled(false);
        } else {
            m_formatMemory->setEnabled(!m_logging);
        }
    }
}

void CGPSDlgLogCtrl::OnFormatChanged()
{
    if (std::ranges::find(kOwnRinex3Name, m_model.code) == std::end(kOwnRinex3Name))
        return;
    // These receivers name a RINEX 3 file themselves.
    const bool rinex3 = m_format == kRinex3;
    form().setRowEnabled(m_name, !rinex3);
    // The placeholder also gets past the empty-name check when logging starts; going back to
    // another format clears it.
    m_fileName = rinex3 ? u"RINEX"_s : QString();
    form().refresh();
}

// The checks on the text itself come first, and the file list is requested from the receiver only
// for a name that passes them. If no list can be had, the name is accepted.
bool CGPSDlgLogCtrl::ValidateFileName(const QString& name)
{
    if (m_model.rawFileNameLimit == 0)
        return true;
    const auto refuse = [&](const Caption& message, int at = -1) {
        showMessage(message);
        m_name->setFocus();
        if (at >= 0)
            m_name->setSelection(at, 1);
        else
            m_name->selectAll();
        return false;
    };
    if (name.isEmpty())
        return refuse(Text::LoggingNameEmpty);
    // Checked again although the field has a limit, because applyMediumRules may have raised that
    // limit.
    if (name.size() > qsizetype(m_model.rawFileNameLimit))
        return refuse(CLoadStr(Text::LoggingNameTooLong).arg(m_model.rawFileNameLimit));
    for (int i = 0; i < name.size(); ++i)
        if (!allowedInName(name[i]))
            return refuse(Text::LoggingNameBadCharacter, i);
    G2Base* driver = m_manager.driver();
    if (!m_model.fileList || !driver || !driver->ListFiles())
        return true;
    for (const G2DataFile& file : driver->fileList().files) {
        // Ignores case and everything from the first dot on, so "SITE1.dat" matches the name
        // "site1".
        if (file.name.section(u'.', 0, 0).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!m_model.append)
            return refuse(Text::LoggingNameExists);
        if (!askYesNo(Text::LoggingAppend)) {
            m_name->setFocus();
            m_name->selectAll();
            return false;
        }
    }
    return true;
}

void CGPSDlgLogCtrl::OnStartStop()
{
    G2Base* driver = m_manager.driver();
    if (!driver)
        return;
    structProfileG2::RawLoggingBlock& stored = m_manager.config().current.RawLogging;
    if (m_logging) {
        if (!driver->StopLogging())
            return showMessage(Text::LoggingStopFailed);
        m_fileName.clear();
        m_logging = false;
        // A model that cannot report its state depends on this record, which UpdateControls reads
        // back the next time.
        if (!m_model.loggingState) {
            stored.Active = false;
            stored.Filename = QString();
        }
    } else {
        // Points tagged with their position need the raw data at least once a second.
        const ProgramSettings* settings = ProgramSettings::find();
        // One second is 1000 ms and passes without a question, while two seconds asks. Answering
        // yes goes back to the dialog without starting.
        if (settings && settings->gpsOnPozTagging && G2Base::RateToMilliseconds(stored.Rate) > 1000 &&
            askYesNo(Text::LoggingPozTaggingRate))
            return;
        const bool named = m_model.rawFileNameLimit > 0;
        if (named && !ValidateFileName(m_fileName))
            return;
        // Models without a name limit get an empty name.
        if (!driver->StartLogging(named ? m_fileName : QString(), stored.Rate, m_format)) {
            // The receiver's own reason first (a name it has already, a rate it needs an upgrade for).
            if (const QString reason = driver->lastError(); !reason.isEmpty())
                showMessage(reason);
            showMessage(Text::LoggingStartFailed);
        } else if (!m_model.loggingState) {
            stored.Active = true;
            stored.Filename = m_fileName;
        }
    }
    // Runs after a failed start too, so that the controls show what the receiver is doing and not
    // what was asked of it.
    UpdateControls(true);
    rearm(kSoon);
}

void CGPSDlgLogCtrl::OnFormatMemory()
{
    // The question and the task can let timer events through, so the memory query is stopped
    // first. The rearm at the end brings the new figures after a second.
    m_timer.stop();
    G2Base* driver = m_manager.driver();
    QString question = CLoadStr(Text::LoggingFormatQuestion);
    if (m_model.code == kFormatKeepOn)
        question += u' ' + CLoadStr(Text::LoggingFormatKeepOn);
    if (driver && askYesNo(question) &&
        driver->RunTask(G2Task::FormatMemory, CLoadStr(Text::LoggingFormatMemory)))
        showMessage(Text::LoggingFormatted);
    rearm(kSoon);
}

void CGPSDlgLogCtrl::OnFiles()
{
    m_timer.stop();
    CGPSDlgLogView(m_manager, m_model).DoModal();
    rearm(kSoon);
}

void CGPSDlgLogCtrl::OnTimer()
{
    // Armed before the query, so the next refresh is due whether or not this one gets an answer.
    rearm(kMemoryRefresh);
    G2Base* driver = m_manager.driver();
    const bool known = driver && driver->QueryMemory();
    // Total and free are judged separately: a receiver that reports one of them gets that row
    // alone.
    const auto show = [&](CStaticEx* value, const std::optional<qint64>& kb) {
        value->setText(kb ? memoryText(*kb) : CLoadStr(Text::LoggingMemoryUnknown));
        form().setRowVisible(value, known && kb);
    };
    show(m_total, known ? driver->fileList().totalKb : std::nullopt);
    show(m_free, known ? driver->fileList().freeKb : std::nullopt);
}

void CGPSDlgLogCtrl::OnCancel()
{
    // The button reads "Close" and undoes nothing: the settings are saved on the way out, and a
    // failed save does not keep the dialog open.
    m_timer.stop();
    if (CSettingsXML* settings = CSettingsXML::find())
        (void)settings->Save();
    CZVDialog::OnCancel();
}
