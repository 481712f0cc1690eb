/*
 * Gives dialogs a common frame: a header with icons on top, the content in the middle and a row of
 * up to three buttons below. Input arrives through button taps, header icons or
 * PreTranslateMessage; the buttons call OnOK, OnExtra or OnCancel, which here lead to EndDialog
 * and its finished signal. DoModal and ShowModeless share OnInitDialog as the place to fill the
 * fields. Button layout and header icons are kept as wishes in members, and UpdateButtons and
 * updateHeaderIcons work out from them what is shown, so a setter has to end in one of the two.
 */
#include "ui/dialogs/CZVDialog.h"

#include "services/Product.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/HelpPages.h"
#include "ui/dialogs/texts.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/keymap/KeyMap.h"
#include "ui/keypad/ShowKeypad.h"
#include "ui/texts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr std::chrono::seconds kBatteryRefresh{10};
constexpr int kButtonBarHeight = 32;
constexpr int kContentMargin = 5;

/// The share of the button row that each button takes; 0 hides it.
struct ButtonShares {
    int ok;
    int extra;
    int cancel;
};

// Shares are relative widths within the row, not pixels. The wide OK applies to the OkCancel
// layout alone: 2 to 1 gives OK two thirds of the width.
ButtonShares sharesFor(ButtonLayout layout, bool wideOk)
{
    switch (layout) {
    case ButtonLayout::None: break;
    case ButtonLayout::OkCancel: return {wideOk ? 2 : 1, 0, 1};
    case ButtonLayout::CancelOnly:
    case ButtonLayout::BackOnly: return {0, 0, 1};
    case ButtonLayout::OkExtraCancel: return {1, 1, 1};
    case ButtonLayout::OkNarrowExtraCancel: return {2, 1, 2};
    case ButtonLayout::OkOnly: return {1, 0, 0};
    }
    return {0, 0, 0};
}

// An empty caption or a missing icon keeps the present one, so either can be changed alone.
void relabel(CBtn& button, const Caption& caption, std::optional<IconId> icon)
{
    if (!caption.isEmpty())
        button.setCaption(caption);
    if (icon)
        button.SetIcon(*icon);
}

// A null widget gives false, since qobject_cast passes null through. Read-only editors do not
// count, so Enter keeps its dialog meaning there.
bool takesLineBreaks(const QWidget* widget)
{
    const auto* plain = qobject_cast<const QPlainTextEdit*>(widget);
    const auto* rich = qobject_cast<const QTextEdit*>(widget);
    return (plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly());
}

} // namespace

CZVDialog::CZVDialog(const Caption& title, const QString& helpPage)
    : m_header(new CZVHeader), m_content(new QVBoxLayout), m_batteryTimer(new QTimer(this))
{
    setAutoFillBackground(true);
    const int margin = CHiDpi::ScaleX(kContentMargin);
    m_content->setContentsMargins(margin, Theme::gap(), margin, Theme::gap());
    m_content->setSpacing(Theme::gap());

    auto* body = new QWidget;
    body->setLayout(m_content);
    // The content takes what the frame leaves, however much it would like.
    body->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Together with the ignored size policy, this keeps large content from forcing the dialog
    // beyond the screen space it was given.
    m_content->setSizeConstraint(QLayout::SetNoConstraint);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins({});
    frame->setSpacing(0);
    frame->setSizeConstraint(QLayout::SetNoConstraint);
    frame->addWidget(m_header);
    frame->addWidget(body, 1);
    frame->addWidget(buildButtonBar());

    m_batteryTimer->setInterval(kBatteryRefresh);
    connect(m_batteryTimer, &QTimer::timeout, this, &CZVDialog::refreshBattery);
    connect(m_header, &CZVHeader::iconTapped, this, &CZVDialog::runHeaderAction);

    SetTitle(title);
    SetHelpPage(helpPage);
    // Needs the button row, so it runs after buildButtonBar has created it.
    UpdateButtons();
}

CZVDialog::CZVDialog(const Caption& title, const char* helpPage)
    : CZVDialog(title, QString::fromUtf8(helpPage))
{
}

QWidget* CZVDialog::buildButtonBar()
{
    m_ok = (new CBtn(Text::Ok, Icon::Ok))->onTap([this] { OnOK(); });
    m_ok->setLook(CBtn::Look::Primary);
    m_extra = (new CBtn)->onTap([this] { OnExtra(); });
    m_cancel = (new CBtn(Text::Cancel, Icon::Cancel))->onTap([this] { OnCancel(); });

    m_buttonBar = new QFrame;
    m_buttonBar->setObjectName(QStringLiteral("buttonBar"));
    m_buttonBar->setFixedHeight(CHiDpi::ScaleY(kButtonBarHeight));
    m_buttonRow = new QHBoxLayout(m_buttonBar);
    const int margin = CHiDpi::ScaleX(kContentMargin);
    m_buttonRow->setContentsMargins(margin, Theme::gap(), margin, Theme::gap());
    m_buttonRow->setSpacing(Theme::gap());
    for (CBtn* button : {m_ok, m_extra, m_cancel}) {
        button->EnableLargeFont();
        // Ignoring the width hint lets the stretch factors alone divide the row; otherwise a long
        // caption would claim more than its share.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        m_buttonRow->addWidget(button);
    }
    return m_buttonBar;
}

DialogResult CZVDialog::DoModal()
{
    return runModal([this] { OnInitDialog(); });
}

void CZVDialog::ShowModeless(bool show)
{
    // OnInitDialog runs on the first call only, even with show false, so a dialog can be prepared
    // without opening. Hiding and showing again keeps what the fields hold.
    if (!std::exchange(m_modelessInitialised, true))
        OnInitDialog();
    if (show)
        openPage();
}

void CZVDialog::EndModeless()
{
    // Leaves a modal dialog open, whose result is for DoModal to return.
    if (!isModal())
        EndDialog(DialogResult::Other);
}

void CZVDialog::CloseModeless()
{
    // Lets the next ShowModeless run OnInitDialog again, whereas EndModeless alone keeps the
    // dialog initialised.
    m_modelessInitialised = false;
    EndModeless();
}

void CZVDialog::EndDialog(DialogResult result)
{
    // Has to be read before closePage. It keeps finished from being emitted again when EndDialog
    // is called on a dialog that is already closed.
    const bool wasOpen = isOpen();
    closePage(result);
    if (wasOpen)
        emit finished(result);
}

void CZVDialog::dismiss()
{
    // Ends the dialog directly and does not pass through OnCancel.
    EndDialog(DialogResult::Cancel);
}

void CZVDialog::OnOK()
{
    EndDialog(DialogResult::Ok);
}

void CZVDialog::OnCancel()
{
    EndDialog(DialogResult::Cancel);
}

void CZVDialog::OnExtra()
{
    EndDialog(DialogResult::Extra);
}

void CZVDialog::SetTitle(const Caption& title)
{
    // The resolved title is stored because the messages and questions of this dialog reuse it as
    // their own.
    m_title = title.isEmpty() ? GetProductName() : title.text();
    m_header->setTitle(m_title);
}

void CZVDialog::SetHelpPage(const QString& page)
{
    m_helpPath = findHelpPage(page);
    updateHeaderIcons();
}

void CZVDialog::setHeaderIcon(HeaderIcon icon, bool offered)
{
    m_offeredIcons.setFlag(icon, offered);
    updateHeaderIcons();
}

void CZVDialog::updateHeaderIcons()
{
    // Works on a copy, so an icon left out now because the application or a tool is missing can
    // return at a later update.
    HeaderIconFlags icons = m_offeredIcons;
    const CTYBaseApp* app = CTYBaseApp::find();
    if (m_helpPath.isEmpty())
        icons.setFlag(HeaderIcon::Help, false);
    if (!app)
        icons.setFlag(HeaderIcon::Battery, false);
    if (!app || !app->HasTool(Tool::Calculator))
        icons.setFlag(HeaderIcon::Calculator, false);
    m_header->setIcons(icons);
}

void CZVDialog::SetButtonLayout(ButtonLayout layout)
{
    m_buttonLayout = layout;
    // The new caption and icon stay on the button if the layout changes again, until
    // SetCancelButton replaces them.
    if (layout == ButtonLayout::BackOnly)
        SetCancelButton(Text::Back, Icon::Back);
    UpdateButtons();
}

void CZVDialog::SetOkButton(const Caption& caption, std::optional<IconId> icon)
{
    relabel(*m_ok, caption, icon);
}

void CZVDialog::SetCancelButton(const Caption& caption, std::optional<IconId> icon)
{
    relabel(*m_cancel, caption, icon);
}

void CZVDialog::SetExtraButton(const Caption& caption, std::optional<IconId> icon)
{
    relabel(*m_extra, caption, icon);
}

void CZVDialog::SetExtraButtonTip(const Caption& tip)
{
    m_extra->SetTooltipText(tip);
}

void CZVDialog::setWideOkButton(bool wide)
{
    m_wideOk = wide;
    UpdateButtons();
}

void CZVDialog::useCloseButtonOnly()
{
    // Only the caption changes afterwards; the button keeps its icon and still ends the dialog
    // with Cancel.
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(Text::Close);
}

// Applies the shares to the row and hides the buttons with none. It can be called at any time
// after construction and depends only on m_buttonLayout and m_wideOk.
void CZVDialog::UpdateButtons()
{
    const ButtonShares shares = sharesFor(m_buttonLayout, m_wideOk);
    for (const auto& [button, share] :
         {std::pair{m_ok, shares.ok}, {m_extra, shares.extra}, {m_cancel, shares.cancel}}) {
        m_buttonRow->setStretchFactor(button, share);
        button->setVisible(share > 0);
    }
    m_buttonBar->setVisible(m_buttonLayout != ButtonLayout::None);
    // Beside OK the second button abandons the input; alone, it is the way to leave with it.
    m_cancel->setCommitsField(shares.ok == 0);
}

Form& CZVDialog::form()
{
    // The form is created on first use, so its place among the content follows from when form() is
    // first called. Dialogs that never ask have none.
    if (!m_form)
        m_form = addContent<Form>();
    return *m_form;
}

void CZVDialog::appendContent(QWidget* widget)
{
    // Widgets with an expanding vertical policy share the spare height equally; the others keep
    // their own height.
    const bool expands = widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    m_content->addWidget(widget, expands ? 1 : 0);
}

void CZVDialog::showMessage(const Caption& message) const
{
    Prompt::message(m_title, message);
}

bool CZVDialog::askYesNo(const Caption& question) const
{
    return Prompt::yesNo(m_title, question);
}

void CZVDialog::refuse(QWidget* field, const Caption& message) const
{
    // The message blocks until it is closed, so the field gets the focus afterwards and keeps it.
    // Selecting the text lets the next key replace the refused value.
    showMessage(message);
    if (m_form && m_form->isAncestorOf(field))
        m_form->ensureWidgetVisible(field);
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

bool CZVDialog::succeeded(const Status& status) const
{
    return Prompt::succeeded(status, m_title);
}

bool CZVDialog::PreTranslateMessage(QKeyEvent& key)
{
    switch (key.key()) {
    // Escape is consumed without closing the dialog; the key mapped to Negative is the one that
    // triggers Cancel.
    case Qt::Key_Escape: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return handleEnter();
    default: return handleMappedKey(key);
    }
}

bool CZVDialog::handleEnter()
{
    QWidget* focused = focusWidget();
    // False leaves the key to the editor, which inserts the line break.
    if (takesLineBreaks(focused))
        return false;

    if (focused == m_ok || focused == m_cancel) {
        static_cast<CBtn*>(focused)->trigger();
    } else if (const QPointer self = this; CEditEx::commitFocused() && self && isOpen()) {
        // Committing a field can run code that closes or even deletes the dialog, so the QPointer
        // is tested before any member is used. The focus moves on only when the commit succeeded
        // and the dialog is still open.
        focusNextPrevChild(true);
    }
    return true;
}

bool CZVDialog::handleMappedKey(const QKeyEvent& key)
{
    const int code = KeyMap::virtualKeyOf(key);
    // The keypad key is consumed even where the dialog does not offer a keypad.
    if (KeyMap::IsKeyForCommand(KeyCommand::SIP, code)) {
        if (m_offeredIcons.testFlag(HeaderIcon::Keypad))
            ToggleKeypad();
    } else if (KeyMap::IsKeyForCommand(KeyCommand::Positive, code)) {
        // With one button there is only one way out, whichever key asks for it.
        (m_ok->isHidden() && !m_cancel->isHidden() ? m_cancel : m_ok)->trigger();
    } else if (KeyMap::IsKeyForCommand(KeyCommand::Negative, code)) {
        m_cancel->trigger();
    } else {
        return false;
    }
    return true;
}

void CZVDialog::runHeaderAction(HeaderIcon icon)
{
    switch (icon) {
    case HeaderIcon::Battery: return ShowBatteryStatus();
    case HeaderIcon::Keypad: return ToggleKeypad();
    case HeaderIcon::Help: return OpenHelpPage();
    // The icon is offered only while an application with this tool exists, which is why instance()
    // is used here without the null check found elsewhere.
    case HeaderIcon::Calculator: CTYBaseApp::instance().RunTool(Tool::Calculator); return;
    }
}

void CZVDialog::ToggleKeypad()
{
    // With the focus on a button or a check box, the keypad goes to the first field.
    QList<QWidget*> candidates = tabStops();
    // The focused widget is tried first, then the tab stops in order, until one accepts the
    // keypad. It may be null, hence the check in the loop.
    candidates.prepend(focusWidget());
    for (QWidget* candidate : std::as_const(candidates)) {
        if (candidate && ShowKeypad(*candidate))
            return;
    }
}

void CZVDialog::OpenHelpPage() const
{
    openHelpPage(m_helpPath);
}

void CZVDialog::ShowBatteryStatus() const
{
    if (auto* app = CTYBaseApp::find())
        Prompt::message(Text::HeaderBattery, app->GetBatteryText().text);
}

void CZVDialog::refreshBattery()
{
    auto* app = CTYBaseApp::find();
    // Skips the query when the icon is not offered, though the timer keeps running.
    if (app && m_offeredIcons.testFlag(HeaderIcon::Battery))
        m_header->SetBatteryState(app->GetBatteryText().level);
}

QList<QWidget*> CZVDialog::tabStops() const
{
    QList<QWidget*> stops = Page::tabStops();
    // Moves the header's widgets behind all others and keeps the order within both groups: icon,
    // field, OK becomes field, OK, icon. Tabbing and ToggleKeypad thus meet the content first.
    std::ranges::stable_partition(stops,
                                  [this](const QWidget* stop) { return !m_header->isAncestorOf(stop); });
    return stops;
}

void CZVDialog::resizeEvent(QResizeEvent*)
{
    const bool landscape = width() > height();
    // Resizing within one orientation calls nothing. A square counts as portrait, since the width
    // must exceed the height.
    if (std::exchange(m_landscape, landscape) != landscape)
        OnOrientationChanged(landscape);
}

void CZVDialog::showEvent(QShowEvent*)
{
    // Brings icons and battery up to date at once, as the timer's first tick comes only ten
    // seconds later.
    updateHeaderIcons();
    refreshBattery();
    m_batteryTimer->start();
}

void CZVDialog::hideEvent(QHideEvent*)
{
    // A hidden dialog does not poll the battery; showEvent starts the timer again.
    m_batteryTimer->stop();
}
