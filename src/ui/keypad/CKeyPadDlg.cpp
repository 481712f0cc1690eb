/*
 * Shows an on-screen keypad around a text edit and works out simple sums in that same edit. Taps
 * arrive in OnKeypadKey and hardware keys in PreTranslateMessage, and confirming from either
 * passes through OnOK. An arithmetic key moves the edit's number into m_operand and notes
 * m_pendingOperation; finishOperation later combines it with what was typed since and puts the
 * result back in the edit. When that fails, the operation stays pending and the dialog stays open.
 */
#include "ui/keypad/CKeyPadDlg.h"

#include "platform/base/NumberText.h"
#include "ui/keypad/texts.h"
#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kEditFontSize = 110; // tenths of a point
constexpr int kResultDecimals = 6;

bool hasDigit(const QString& text)
{
    return std::ranges::any_of(text, [](QChar character) { return character >= u'0' && character <= u'9'; });
}

// Needs a decimal point in the text: 12.500000 becomes 12.5 and 100.000000 becomes 100, but a bare
// 100 would become 1.
QString withoutTrailingZeros(QString text)
{
    while (text.endsWith(u'0'))
        text.chop(1);
    return text.endsWith(u'.') ? text.chopped(1) : text;
}

double calculate(double first, KeypadCode operation, double second)
{
    switch (operation) {
    case KeypadCode::Add: return first + second;
    case KeypadCode::Subtract: return first - second;
    case KeypadCode::Multiply: return first * second;
    // Divide. finishOperation has refused a zero divisor before this.
    default: return first / second;
    }
}

} // namespace

CKeyPadDlg::CKeyPadDlg(const QString& text, KeypadOptions options)
    : CZVDialog(Text::KeypadTitle, "Keypad.htm"), m_keypad(addContent<CKeypadControl>()),
      m_edit(new QLineEdit(m_keypad)), m_numericOnly(options.numericOnly)
{
    SetButtonLayout(ButtonLayout::None);
    setHeaderIcon(HeaderIcon::Keypad, false);
    setHeaderIcon(HeaderIcon::Calculator, false);
    content().setContentsMargins({});

    QFont editFont = font();
    editFont.setPixelSize(CHiDpi::ScaleY2(kEditFontSize));
    m_edit->setFont(editFont);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setEchoMode(options.password ? QLineEdit::Password : QLineEdit::Normal);
    if (options.limit > 0)
        m_edit->setMaxLength(options.limit);
    m_edit->setText(text);
    m_edit->selectAll();

    // Connected before the first layout is shown, so that placeEdit hears of any cells it moves.
    connect(m_keypad, &CKeypadControl::keyTapped, this, &CKeyPadDlg::OnKeypadKey);
    connect(m_keypad, &CKeypadControl::cellsMoved, this, &CKeyPadDlg::placeEdit);
    showAlphanumeric();
}

QString CKeyPadDlg::GetText() const
{
    return m_edit->text();
}

void CKeyPadDlg::showAlphanumeric()
{
    m_alphaLayout = true;
    m_keypad->SetShiftState(true);
    showLayout(alphanumericKeypad());
}

void CKeyPadDlg::showNumeric()
{
    m_alphaLayout = false;
    showLayout(numericKeypad(width() > height()));
}

void CKeyPadDlg::showLayout(const KeypadLayout& layout)
{
    m_keypad->ClearKeys();
    for (const KeypadKey& key : layout.keys)
        m_keypad->AddKey(key);
    m_keypad->SetGrid(layout.columns, layout.rows);
}

void CKeyPadDlg::placeEdit()
{
    // The edit covers the layout's first key, inside a margin of one pixel, so key 0 of a layout
    // is the edit's place.
    m_edit->setGeometry(m_keypad->keyRect(0).adjusted(1, 1, -1, -1));
}

void CKeyPadDlg::OnOrientationChanged(bool)
{
    if (!m_alphaLayout)
        showNumeric();
}

void CKeyPadDlg::OnKeypadKey(int index)
{
    using enum KeypadCode;
    m_edit->setFocus();
    switch (const auto code = static_cast<KeypadCode>(m_keypad->GetKeyCode(index))) {
    case Character: return insert(m_keypad->GetKeyText(index));
    case Space: return insert(QStringLiteral(" "));
    case Backspace: return m_edit->backspace();
    case Calculator: return runCalculator();
    case Enter:
    case Ok: return OnOK();
    case Cancel:
    case Escape: return OnCancel();
    case Numeric: return showNumeric();
    case Add:
    case Subtract:
    case Multiply:
    case Divide: return startOperation(code);
    case Equals: finishOperation(); return;
    case Alpha:
        // Letters come up once the sum is settled; otherwise the numeric layout stays for
        // correcting it.
        if (finishOperation())
            showAlphanumeric();
        return;
    default: return;
    }
}

void CKeyPadDlg::insert(const QString& text)
{
    if (!m_numericOnly || hasDigit(text))
        m_edit->insert(text);
}

void CKeyPadDlg::runCalculator()
{
    auto* app = CTYBaseApp::find();
    if (!app || !app->HasTool(Tool::Calculator))
        return;

    // Shared with the callback, so the string lives as long as either needs it. The answer must
    // arrive before RunTool returns, as it is read straight after.
    const auto result = std::make_shared<QString>();
    app->RunTool(Tool::Calculator, {.text = m_edit->text(),
                                    .wanted = ToolRequest::Wanted::Number,
                                    .answer = [result](const QString& text, double) { *result = text; }});
    m_edit->setText(*result);
    // Closes without OnOK, so a pending operation is not applied to the calculator's answer.
    EndDialog(result->isEmpty() ? DialogResult::Cancel : DialogResult::Ok);
}

// An empty edit counts as 0; text that is no number gives nothing.
std::optional<double> CKeyPadDlg::number() const
{
    return m_edit->text().isEmpty() ? 0.0 : parseDouble(m_edit->text());
}

void CKeyPadDlg::startOperation(KeypadCode operation)
{
    // Settles the previous operation first, so sums run from left to right: 2 + 3 × 4 turns into 5
    // × 4 and gives 20.
    if (const std::optional<double> operand = finishOperation() ? number() : std::nullopt) {
        m_operand = *operand;
        m_pendingOperation = operation;
        m_edit->clear();
    }
}

bool CKeyPadDlg::finishOperation()
{
    if (!m_pendingOperation)
        return true;
    const std::optional<double> second = number();
    // False leaves the edit and the operation as they are, so the user can correct the second
    // number.
    if (!second || (m_pendingOperation == KeypadCode::Divide && *second == 0))
        return false;
    const double result = calculate(m_operand, *m_pendingOperation, *second);
    // Catches overflow, which would otherwise put an infinity into the edit.
    if (!qIsFinite(result))
        return false;
    m_edit->setText(withoutTrailingZeros(formatFixed(result, kResultDecimals)));
    m_pendingOperation.reset();
    return true;
}

void CKeyPadDlg::OnOK()
{
    if (finishOperation())
        CZVDialog::OnOK();
}

bool CKeyPadDlg::PreTranslateMessage(QKeyEvent& key)
{
    // Enter and Escape go through the dialog's own handlers, so a pending sum is settled before
    // Enter closes it.
    if (key.key() == Qt::Key_Escape)
        OnCancel();
    else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        OnOK();
    else if (!m_numericOnly || hasDigit(key.text()))
        return CZVDialog::PreTranslateMessage(key);
    return true;
}
