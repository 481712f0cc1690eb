/*
 * Runs a reverse-Polish calculator as a dialog in which taps and key presses edit an entry line,
 * work on an RpnStack or close the dialog. OnKeypadKey turns a key's code into an action, and
 * stack functions mostly go through operate, which pushes an open entry first and shows a failure.
 * m_entryOpen decides what several keys mean: they act on the typed text while it is set,
 * otherwise on x, the value at level 0. The list is just a view, so a change to m_stack has to be
 * followed by RefreshStack. The stored stack is loaded before a start value is pushed on it.
 */
#include "cogo/calc/CCalculatorDlg.h"

#include "cogo/calc/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/keypad/CKeypadControl.h"
#include "ui/theme/CHiDpi.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 8;
constexpr int kKeyFontSize = 80;
constexpr int kSmallKeyFontSize = 70;
constexpr int kEntryLength = 20;
// Characters in one list row. RefreshStack pads to this width so that the values line up at the
// right, which works because the list uses a monospace font.
constexpr int kRowWidth = 22;
constexpr QColor kToggledKey{0x50, 0x50, 0x50};

/// What a key does; the numbers are the keypad's codes.
enum Code {
    // Shared by the digit keys and the point: OnKeypadKey inserts the text on the key's face, so
    // these keys need no code of their own.
    Type = 0,
    Backspace = 3,
    EnterKey = 4,
    CancelKey = 5,
    OkKey = 6,
    // The codes from here on count up from 256 in the order written, so a name put in the middle
    // renumbers the ones after it.
    Meter = 256,
    Feet,
    UsFeet,
    Deg,
    Rad,
    Grad,
    PolarToRect,
    ToDms,
    DmsAdd,
    Edit,
    Sin,
    Cos,
    Tan,
    Divide,
    SwapKey,
    Reciprocal,
    Sqrt,
    Log,
    Multiply,
    Clear,
    ChangeSignKey,
    Square,
    Ln,
    Subtract,
    Drop,
    Eex,
    Add,
    ASin,
    ACos,
    ATan,
    Pi,
    Root,
    Exp10,
    Power,
    Exp,
    RectToPolar,
    FromDms,
    DmsSubtract,
};

// One key of the grid. A null `shifted` means that Shift changes neither the text nor the code;
// `shiftedCode` is then ignored.
struct KeyRow {
    int col;
    int row;
    const char16_t* text;
    int code;
    const char16_t* shifted = nullptr;
    int shiftedCode = 0;
    int span = 1;
};

// The first five columns of rows 0 to 2 and the first four of row 3 are absent because the stack
// list and the entry line lie there. A key moved into that area would be covered by them.
constexpr KeyRow kKeys[] = {
    {5, 0, u"Meter", Meter},
    {6, 0, u"Feet", Feet},
    {7, 0, u"FTUS", UsFeet},
    {5, 1, u"Deg", Deg},
    {6, 1, u"Rad", Rad},
    {7, 1, u"Grad", Grad},
    {5, 2, u"P->R", PolarToRect, u"R->P", RectToPolar},
    {6, 2, u"DMS->", FromDms, u"->DMS", ToDms},
    {7, 2, u"DMS+", DmsAdd, u"DMS-", DmsSubtract},
    {4, 3, u"Edit", Edit},
    {5, 3, u"Sin", Sin, u"ASin", ASin},
    {6, 3, u"Cos", Cos, u"ACos", ACos},
    {7, 3, u"Tan", Tan, u"ATan", ATan},
    {0, 4, u"7", Type},
    {1, 4, u"8", Type},
    {2, 4, u"9", Type},
    {3, 4, u"÷", Divide},
    {4, 4, u"Swap", SwapKey},
    {5, 4, u"1/x", Reciprocal, u"pi", Pi},
    {6, 4, u"√x", Sqrt, u"x√y", Root},
    {7, 4, u"Log", Log, u"10^x", Exp10},
    {0, 5, u"4", Type},
    {1, 5, u"5", Type},
    {2, 5, u"6", Type},
    {3, 5, u"×", Multiply},
    {4, 5, u"Clear", Clear},
    {5, 5, u"+/-", ChangeSignKey},
    {6, 5, u"x^2", Square, u"y^x", Power},
    {7, 5, u"Ln", Ln, u"e^x", Exp},
    {0, 6, u"1", Type},
    {1, 6, u"2", Type},
    {2, 6, u"3", Type},
    {3, 6, u"-", Subtract},
    {4, 6, u"Drop", Drop},
    {5, 6, u"EEX", Eex},
    {6, 6, u"Shift", CKeypadControl::kShiftCode, nullptr, 0, 2},
    {0, 7, u"0", Type},
    {1, 7, u".", Type},
    {2, 7, u"⌫", Backspace},
    {3, 7, u"+", Add},
    {4, 7, u"Enter", EnterKey, nullptr, 0, 2},
    {6, 7, u"OK", OkKey, u"Cancel", CancelKey, 2},
};

// The default covers MixedUnits, but RpnError::None would get that text too, so callers check for
// an error before they ask for a message.
TextId messageOf(RpnError error)
{
    switch (error) {
    case RpnError::TooFewValues: return Text::CalculatorTooFewValues;
    case RpnError::Infinite: return Text::CalculatorInfinite;
    case RpnError::NotANumber: return Text::CalculatorNotANumber;
    default: break;
    }
    return Text::CalculatorMixedUnits;
}

} // namespace

// The list and the entry line are children of the keypad, so m_keypad has to be declared before
// them in the class: members are initialised in the order of their declaration.
CCalculatorDlg::CCalculatorDlg(const QString& startText, bool wantResult)
    : CZVDialog(Text::CalculatorTitle, "Calculator_Overview.htm"), m_startText(startText),
      m_wantResult(wantResult), m_keypad(addContent<CKeypadControl>()), m_list(new QListWidget(m_keypad)),
      m_entry(new QLineEdit(m_keypad))
{
    SetButtonLayout(ButtonLayout::None);
    setHeaderIcon(HeaderIcon::Keypad, false);
    setHeaderIcon(HeaderIcon::Calculator, false);
    content().setContentsMargins({});
    m_list->setAccessibleName(CLoadStr(Text::CalculatorStack));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont fixed = font();
    fixed.setFamily(u"monospace"_s);
    m_list->setFont(fixed);
    m_entry->setAccessibleName(CLoadStr(Text::CalculatorEntry));
    m_entry->setMaxLength(kEntryLength);
    m_entry->setFont(fixed);
    // The rows are created once and stay; RefreshStack rewrites their text and relies on there
    // being exactly kLevels of them.
    for (int i = 0; i < RpnStack::kLevels; ++i)
        m_list->addItem(QString());
    BuildKeypad();
    connect(m_keypad, &CKeypadControl::keyTapped, this, &CCalculatorDlg::OnKeypadKey);
    connect(m_keypad, &CKeypadControl::cellsMoved, this, &CCalculatorDlg::placeControls);
    // Typing straight into the line opens the entry as well. Qt does not send textEdited for
    // setText, so code that fills the line that way has to set the entry mode itself.
    connect(m_entry, &QLineEdit::textEdited, this, [this] { m_entryOpen = true; });
}

QString CCalculatorDlg::stackFile()
{
    return Paths::settingsFile(u"CalcStack.bin"_s);
}

void CCalculatorDlg::BuildKeypad()
{
    m_keypad->ClearKeys();
    // The stack list and the entry line lie over keys that are neither drawn nor hit.
    m_keypad->AddKey({.face = KeyFace(QString(), CKeypadControl::kFillerCode),
                      .col = 0,
                      .row = 0,
                      .colSpan = 5,
                      .rowSpan = 3});
    m_keypad->AddKey(
        {.face = KeyFace(QString(), CKeypadControl::kFillerCode), .col = 0, .row = 3, .colSpan = 4});
    // Each key gets three texts and three codes, one per keypad state; the second is the shifted
    // one. A key without a shifted form repeats its own text and code there, so it works the same
    // while Shift is on.
    for (const KeyRow& row : kKeys) {
        const QString text = QString::fromUtf16(row.text);
        const QString shifted = row.shifted ? QString::fromUtf16(row.shifted) : text;
        KeyFace face({text, shifted, text}, {row.code, row.shifted ? row.shiftedCode : row.code, row.code});
        face.fontSize = row.row == 2 ? kSmallKeyFontSize : kKeyFontSize;
        m_keypad->AddKey({.face = face, .col = row.col, .row = row.row, .colSpan = row.span});
    }
    m_keypad->SetGrid(kColumns, kRows);
}

// Runs whenever the keypad reports that its cells moved, since the two controls are not keys and
// would otherwise stay where they were. The cell ranges must match the filler keys in BuildKeypad.
// Each side is drawn in by one pixel.
void CCalculatorDlg::placeControls()
{
    m_list->setGeometry(m_keypad->CellRect(0, 0, 5, 3).adjusted(1, 1, -1, -1));
    m_entry->setGeometry(m_keypad->CellRect(0, 3, 4, 1).adjusted(1, 1, -1, -1));
}

void CCalculatorDlg::OnInitDialog()
{
    LoadCalcStack();
    SetEntryMode(false);
    // The start value takes the same way as a typed one, through the entry line and Enter, and
    // lands on top of the loaded stack. The exchange empties m_startText, so a second
    // initialisation does not push it again. formatNumber gives at most 17 characters, as in
    // -1.234567891E+308, which fits the 20 the line accepts. A text that startValue cannot read
    // pushes nothing.
    if (!m_startText.isEmpty()) {
        if (const std::optional<double> start = RpnStack::startValue(std::exchange(m_startText, {}))) {
            m_entry->setText(RpnStack::formatNumber(*start));
            SetEntryMode(true);
            Enter(true);
        }
    }
    RefreshStack();
}

void CCalculatorDlg::RefreshStack()
{
    // The last row shows x; the numbers stand at the right.
    for (int row = 0; row < RpnStack::kLevels; ++row) {
        // Row 0 is the highest level and the last row is level 0, while the printed numbers start
        // at 1. With x at 3.048 metres the last row is "1:", 13 filling spaces and "3.048_m", 22
        // characters in all.
        const int level = RpnStack::kLevels - 1 - row;
        QString text = QString::number(level + 1) + u':';
        const QString value = m_stack.levelText(level);
        text += QString(std::max(0, kRowWidth - int(text.size() + value.size())), QChar(0x00A0)) + value;
        if (m_list->item(row)->text() != text)
            m_list->item(row)->setText(text);
    }
    // Clearing the selection matters to Swap, which would otherwise roll the same row again on the
    // next tap.
    m_list->clearSelection();
    m_list->scrollToBottom();
}

// Closing discards the text, opening keeps it. A caller that still needs the typed text has to
// read it before it closes the entry.
void CCalculatorDlg::SetEntryMode(bool open)
{
    m_entryOpen = open;
    if (!open)
        m_entry->clear();
    m_entry->setFocus();
}

void CCalculatorDlg::InsertText(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!m_entryOpen)
        SetEntryMode(true);
    m_entry->insert(text);
    m_entry->setFocus();
}

// Pushes the typed value, or duplicates x when no entry is open or the line is empty. If the text
// cannot be read it returns false and leaves the entry open with its text, so that the user can
// correct it; `showError` decides whether a message appears.
bool CCalculatorDlg::Enter(bool showError)
{
    if (m_entryOpen && !m_entry->text().isEmpty()) {
        // A number with a signed exponent, as EEX and +/- write it, is read as it stands: the input
        // engine would take its "-" for a subtraction.
        bool plain = false;
        const double number = m_entry->text().toDouble(&plain);
        if (plain && std::isfinite(number)) {
            m_stack.push(number);
        } else {
            const Result<double> value = GetUtility().ParseDistance(m_entry->text());
            if (!value) {
                if (showError)
                    Prompt::message(Text::CalculatorErrorTitle, value.message());
                return false;
            }
            m_stack.push(*value);
        }
    } else {
        m_stack.duplicate();
    }
    SetEntryMode(false);
    RefreshStack();
    return true;
}

// When the entry cannot be read the operation does not run, and None is returned because Enter has
// already shown its message. Callers therefore cannot tell this from success. When the operation
// itself fails, the entry stays on the stack as x.
RpnError CCalculatorDlg::operate(const std::function<RpnError()>& operation)
{
    if (m_entryOpen && !Enter(true))
        return RpnError::None;
    const RpnError error = operation();
    if (error != RpnError::None)
        ShowError(error);
    RefreshStack();
    return error;
}

void CCalculatorDlg::ShowError(RpnError error) const
{
    Prompt::message(Text::CalculatorErrorTitle, messageOf(error));
}

// With an entry open the sign is changed in the text, and the caret chooses which sign: behind the
// E it is the exponent's, otherwise the number's. With "1E5" and the caret at the end, `at` is 2
// and the text becomes "1E-5"; a second tap gives "1E+5".
void CCalculatorDlg::ChangeSign()
{
    if (!m_entryOpen)
        return (void)operate([this] { return m_stack.negate(); });
    QString text = m_entry->text();
    const int caret = m_entry->hasSelectedText() ? m_entry->selectionStart() : m_entry->cursorPosition();
    const qsizetype exponent = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    const int at = exponent >= 0 && caret > exponent ? int(exponent) + 1 : 0;
    int moved = caret;
    if (at < text.size() && text[at] == u'-')
        text[at] = u'+';
    else if (at < text.size() && text[at] == u'+')
        text[at] = u'-';
    else
        text.insert(at, u'-'), ++moved;
    // setText moves the caret to the end, so it is put back. It goes one place further if a sign
    // was inserted, which keeps it beside the same digit and lets the next tap change the same
    // sign.
    m_entry->setText(text);
    m_entry->setCursorPosition(moved);
}

// Takes x off the stack and puts its number in the entry line. The unit goes with the dropped
// level, and the text has the digits that formatNumber shows, so entering it again may give a
// slightly rounded value.
void CCalculatorDlg::EditTop()
{
    if (m_entryOpen)
        return;
    if (m_stack.isEmpty())
        return ShowError(RpnError::TooFewValues);
    const QString text = RpnStack::formatNumber(m_stack.level(0).value);
    m_stack.drop();
    RefreshStack();
    SetEntryMode(true);
    m_entry->setText(text);
}

// With a row selected in the list, that level is rolled down to x instead of swapping x and y. Row
// 17 of 20 gives level 2, the one printed as "3:". Selecting the last row gives level 0, which
// roll ignores.
void CCalculatorDlg::Swap()
{
    if (m_entryOpen)
        return;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.size() == 1)
        m_stack.roll(RpnStack::kLevels - 1 - m_list->row(selected.front()));
    else if (const RpnError error = m_stack.swap(); error != RpnError::None)
        ShowError(error);
    RefreshStack();
}

void CCalculatorDlg::OnKeypadKey(int index)
{
    using B = RpnStack::Binary;
    using U = RpnStack::Unary;
    using T = RpnStack::Trig;
    const int code = m_keypad->GetKeyCode(index);
    // Functions on the shifted face release the shift after one use, even when they fail.
    const auto unshift = [this] { m_keypad->SetShiftState(false); };
    // A function of x keeps the shift while there is no x to apply it to, so that it can follow one.
    const auto unshiftOnce = [this](RpnError error) {
        if (error != RpnError::TooFewValues)
            m_keypad->SetShiftState(false);
    };
    switch (code) {
    case Type: return InsertText(m_keypad->GetKeyText(index));
    case Backspace:
        if (m_entryOpen)
            m_entry->backspace();
        return;
    case EnterKey: Enter(true); return;
    // Cancel closes through OnOK as well; clearing m_wantResult is what makes GetResultText return
    // an empty text. The stack is still saved.
    case CancelKey:
        SaveCalcStack();
        m_wantResult = false;
        return CZVDialog::OnOK();
    case OkKey:
        // The file gets the stack as it was before the open entry is pushed, so that entry reaches
        // the result but not the next run. An entry that cannot be read is passed over without a
        // message, and the result is then the x already on the stack.
        SaveCalcStack();
        if (m_entryOpen)
            Enter(false);
        return CZVDialog::OnOK();
    case Meter: return (void)operate([this] { return m_stack.setUnit(RpnTag::Metre); });
    case Feet: return (void)operate([this] { return m_stack.setUnit(RpnTag::Foot); });
    case UsFeet: return (void)operate([this] { return m_stack.setUnit(RpnTag::UsFoot); });
    case Deg: return (void)operate([this] { return m_stack.setUnit(RpnTag::Degree); });
    case Rad: return (void)operate([this] { return m_stack.setUnit(RpnTag::Radian); });
    case Grad: return (void)operate([this] { return m_stack.setUnit(RpnTag::Grad); });
    case PolarToRect: return (void)operate([this] { return m_stack.polarToRect(); });
    case RectToPolar: operate([this] { return m_stack.rectToPolar(); }); return unshift();
    case ToDms: operate([this] { return m_stack.toDms(); }); return unshift();
    case FromDms: return (void)operate([this] { return m_stack.fromDms(); });
    case DmsAdd: return (void)operate([this] { return m_stack.dmsAdd(false); });
    case DmsSubtract: operate([this] { return m_stack.dmsAdd(true); }); return unshift();
    case Edit: return EditTop();
    case Sin: return unshiftOnce(operate([this] { return m_stack.apply(T::Sin); }));
    case Cos: return unshiftOnce(operate([this] { return m_stack.apply(T::Cos); }));
    case Tan: return unshiftOnce(operate([this] { return m_stack.apply(T::Tan); }));
    case ASin: return unshiftOnce(operate([this] { return m_stack.apply(T::ASin); }));
    case ACos: return unshiftOnce(operate([this] { return m_stack.apply(T::ACos); }));
    case ATan: return unshiftOnce(operate([this] { return m_stack.apply(T::ATan); }));
    case Divide: return (void)operate([this] { return m_stack.apply(B::Divide); });
    case Multiply: return (void)operate([this] { return m_stack.apply(B::Multiply); });
    case Subtract: return (void)operate([this] { return m_stack.apply(B::Subtract); });
    case Add: return (void)operate([this] { return m_stack.apply(B::Add); });
    case Power: operate([this] { return m_stack.apply(B::Power); }); return unshift();
    case Root: operate([this] { return m_stack.apply(B::Root); }); return unshift();
    case Reciprocal: return (void)operate([this] { return m_stack.apply(U::Reciprocal); });
    case Sqrt: return (void)operate([this] { return m_stack.apply(U::Sqrt); });
    case Square: return (void)operate([this] { return m_stack.apply(U::Square); });
    case Log: return unshiftOnce(operate([this] { return m_stack.apply(U::Log10); }));
    case Ln: return unshiftOnce(operate([this] { return m_stack.apply(U::Ln); }));
    case Exp10: return unshiftOnce(operate([this] { return m_stack.apply(U::Exp10); }));
    case Exp: return unshiftOnce(operate([this] { return m_stack.apply(U::Exp); }));
    // Pi needs nothing on the stack, but it goes through operate so that an open entry is pushed
    // first and ends up under it as y.
    case Pi:
        operate([this] {
            m_stack.pushPi();
            return RpnError::None;
        });
        return unshift();
    case SwapKey: return Swap();
    case Clear:
        if (!m_entryOpen)
            m_stack.clear();
        return RefreshStack();
    case ChangeSignKey: return ChangeSign();
    // With an entry open, Drop throws away the typed text and leaves the stack alone.
    case Drop:
        if (m_entryOpen)
            SetEntryMode(false);
        else
            m_stack.drop();
        return RefreshStack();
    case Eex: return InsertText(u"E"_s);
    default: return;
    }
}

// Handles the keys that mean something to the calculator and returns true for them, so that they
// go no further; others pass to the base class. A first digit or point opens the entry wherever
// the focus is, and later ones reach the line in the normal way.
bool CCalculatorDlg::PreTranslateMessage(QKeyEvent& key)
{
    if (key.type() == QEvent::KeyPress) {
        const QString text = key.text();
        if (!m_entryOpen && text.size() == 1 && (text[0].isDigit() || text[0] == u'.')) {
            InsertText(text);
            return true;
        }
        // Operators act just from the numeric keypad. On the main keys the same characters stay
        // available for typing, such as the minus of a negative number.
        const bool keypad = key.modifiers() & Qt::KeypadModifier;
        // Looks for the key whose code in the current shift state matches. The four operators have
        // no shifted form, so they are found in either state.
        const auto run = [this](int code) {
            for (int i = 0; i < m_keypad->keyCount(); ++i)
                if (m_keypad->GetKeyCode(i) == code)
                    return OnKeypadKey(i);
        };
        switch (key.key()) {
        case Qt::Key_Asterisk:
            if (keypad)
                return run(Multiply), true;
            break;
        case Qt::Key_Plus:
            if (keypad)
                return run(Add), true;
            break;
        case Qt::Key_Minus:
            if (keypad)
                return run(Subtract), true;
            break;
        case Qt::Key_Slash:
            if (keypad)
                return run(Divide), true;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Enter(true), true;
        default: break;
        }
    }
    return CZVDialog::PreTranslateMessage(key);
}

QString CCalculatorDlg::GetResultText() const
{
    return m_wantResult ? m_stack.topText() : QString();
}

void CCalculatorDlg::SaveCalcStack() const
{
    // The stack is a convenience: a folder that cannot be written loses it, and nothing else.
    (void)replaceFile(stackFile(), m_stack.toFile());
}

void CCalculatorDlg::LoadCalcStack()
{
    QFile file(stackFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Reading one byte more than a valid file holds lets fromFile notice a file that is too long,
    // since it accepts the exact size alone. A rejected or absent file leaves m_stack as it was.
    if (const std::optional<RpnStack> stored = RpnStack::fromFile(file.read(RpnStack::kFileSize + 1)))
        m_stack = *stored;
}
