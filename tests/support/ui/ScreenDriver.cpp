/*
 * Turns the steps of a test into Qt events that run inside the program's fiber. A step looks up
 * its widget from the test's side, then hands run a small action that sends the events; run posts
 * it and settles, which switches to the program until it waits for the user. All waiting goes
 * through State::runUntil, which keeps the watchdog's idea of the modal depth up to date. Lookups
 * and waits that fail throw with the texts on the screen, while closeAll gives up quietly because
 * the destructor depends on it.
 */
#include "support/ui/ScreenDriver.h"

#include "platform/base/Strings.h"
#include "support/ui/LayoutCheck.h"
#include "support/ui/ProgramFiber.h"
#include "support/ui/ScreenFinder.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CZVDialog.h"
#include "ui/pages/PageHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// The limit for a single wait, not for a whole test.
constexpr std::chrono::milliseconds kPatience = 20s;
// Bounds closeAll when the program answers each dismissal by opening another page.
constexpr int kMostClosingRounds = 100;

struct ScreenSize {
    QSize size;
    // When false, a picture is written only if the layout check finds faults at this size.
    bool pictured;
};

constexpr ScreenSize kScreenSizes[] = {{{800, 480}, true}, {{480, 800}, true}, {{640, 480}, false}};

// The receiver is a guarded pointer because handling the press may delete the widget; the release
// is then skipped.
void sendKey(QPointer<QWidget> receiver, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        if (receiver)
            QApplication::sendEvent(receiver, &event);
    }
}

// The press needs a visible widget, but the release only needs one that still exists: a press that
// hides the widget is still followed by its release. Passing MouseDClick as `press` makes this the
// second half of a double click.
void click(const QPointer<QWidget>& widget, QPoint position, QTest::MouseAction press = QTest::MousePress)
{
    if (widget && widget->isVisible())
        QTest::mouseEvent(press, widget.data(), Qt::LeftButton, {}, position);
    if (widget)
        QTest::mouseRelease(widget.data(), Qt::LeftButton, {}, position);
}

/// The offscreen platform complains about every window that has a size limit.
void silenceSizeHintWarnings()
{
    // Static, so the filter is installed once however many drivers a process creates. A second
    // installation would get the filter itself back as `previous` and forward messages to itself
    // without end.
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(u"This plugin does not support"))
                previous(type, context, message);
        });
}

QString pictureName(const QString& variant, QSize size)
{
    // Needs a running test, since GoogleTest has no current test info outside one.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name());
    if (!variant.isEmpty())
        name += u'.' + variant;
    // Parameterised tests have slashes in their names, which would otherwise be read as folders.
    // Suite "ScreenList/0", test "Opens", variant "empty" at 800 x 480 gives
    // "ScreenList_0.Opens.empty.800x480.png".
    return u"%1.%2x%3.png"_s.arg(name.replace(u'/', u'_')).arg(size.width()).arg(size.height());
}

} // namespace

// The fiber is declared last and therefore destroyed first, while the window and the watchdog
// still exist.
struct ScreenDriver::State {
    std::unique_ptr<HostWindow> ownWindow;
    QList<QPointer<QWidget>> docked;
    // Written on the program's stack when DoModal returns, and read by the test.
    std::optional<DialogResult> result;
    bool stopsAtProgress = false;
    int programDepth = 0; ///< the modal depth at which the program last paused
    QTimer watchdog;
    ProgramFiber program;

    // A busy page on top decides alone: it counts as settled only with stopsAtProgress, even
    // though the action behind it is still working. Without such a page, every posted action must
    // have returned or be waiting in a modal page.
    [[nodiscard]] bool isSettled() const
    {
        const Page* top = PageHost::current() ? PageHost::current()->topPage() : nullptr;
        return top && top->isBusyIndicator() ? stopsAtProgress : program.waitsForUser();
    }

    // The watchdog rests while the program runs, because dialogs opened then are legitimate.
    // Afterwards the depth reached becomes its new baseline, on a time-out too, and the timer
    // resumes with the interval set in the constructor.
    bool runUntil(const std::function<bool()>& condition)
    {
        watchdog.stop();
        const bool met = program.runUntil(condition, kPatience);
        programDepth = Page::modalDepth();
        watchdog.start();
        return met;
    }
};

ScreenDriver::ScreenDriver() : m_state(std::make_unique<State>())
{
    silenceSizeHintWarnings();
    if (!PageHost::current())
        m_state->ownWindow = std::make_unique<HostWindow>();

    // A dialog opened straight from the test spins its event loop on the test's stack, where this
    // timer can fire. If the program paused at depth 1 and the depth is now 2, the extra page is
    // reported and dismissed, so that the blocked call returns and the test can go on.
    QObject::connect(&m_state->watchdog, &QTimer::timeout, [this] {
        Page* top = PageHost::current() ? PageHost::current()->topPage() : nullptr;
        if (top && !top->isBusyIndicator() && Page::modalDepth() > m_state->programDepth) {
            ADD_FAILURE() << "A dialog was opened outside ScreenDriver::run: "
                          << texts().join(u" | ").toStdString();
            top->dismiss();
        }
    });
    m_state->watchdog.start(50ms);
}

ScreenDriver::~ScreenDriver()
{
    // Must come before the fiber is destroyed, which requires the program to be back in its
    // outermost loop.
    closeAll();
    if (!m_state->program.isUnwound()) {
        // There is no way to take the program's stack down from outside.
        ADD_FAILURE() << "The program does not return although its dialogs were cancelled: "
                      << texts().join(u" | ").toStdString();
        // _Exit does not promise to flush the streams, so the failure just reported could be lost
        // without this.
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    // Docking made the strips children of the driver's window, which would delete them along with
    // itself. Unparenting hands them back to their owners; strips that are already gone have null
    // pointers.
    for (const QPointer<QWidget>& strip : std::as_const(m_state->docked)) {
        if (strip)
            strip->setParent(nullptr);
    }
}

void ScreenDriver::fail(const QString& problem) const
{
    // Throwing ends the test at once, so that later steps do not act on the wrong screen.
    throw std::runtime_error(u"%1\nThe screen shows: %2"_s.arg(problem, texts().join(u" | ")).toStdString());
}

// The action may still be waiting in a dialog when this returns. Whatever it captures by reference
// must live until the action itself has returned.
void ScreenDriver::run(std::function<void()> action)
{
    m_state->program.post(std::move(action));
    settle();
}

void ScreenDriver::settle()
{
    // The condition adds nothing, which leaves only the isSettled test that waitUntil makes.
    waitUntil([] { return true; }, u"the program to wait for the user"_s);
}

void ScreenDriver::waitUntil(const std::function<bool()>& condition, const QString& what)
{
    // Called from the program's own stack, this would make the program wait for itself.
    if (m_state->program.isInProgram())
        qFatal("The screen driver cannot be used inside ScreenDriver::run");
    // Without a window manager nothing else gives the window the keyboard.
    if (const PageHost* host = PageHost::current(); host && !QApplication::activeWindow())
        host->window().activateWindow();
    // The condition is asked only once the program has settled, so it does not see a screen that
    // is still being built.
    if (!m_state->runUntil([&] { return m_state->isSettled() && condition(); }))
        fail(u"Waited in vain for %1."_s.arg(what.isEmpty() ? u"a condition"_s : what));
}

void ScreenDriver::stopAtProgress(bool stop)
{
    m_state->stopsAtProgress = stop;
}

void ScreenDriver::lookEveryTurn(bool every)
{
    m_state->program.lookEveryTurn(every);
}

void ScreenDriver::open(CZVDialog& dialog)
{
    // Cleared first, so that result() cannot return the outcome of an earlier dialog. The new
    // value may arrive during a much later step, the one that closes this dialog, which must live
    // until then.
    m_state->result.reset();
    run([this, &dialog] { m_state->result = dialog.DoModal(); });
}

std::optional<DialogResult> ScreenDriver::result() const
{
    return m_state->result;
}

void ScreenDriver::dock(QWidget& strip, Qt::Edge edge)
{
    // The window exists only if there was no PageHost when the driver was constructed. A layout on
    // it means that a strip is already docked.
    QWidget* window = m_state->ownWindow.get();
    if (!window || window->layout())
        fail(u"One strip can be docked, and only in the driver's own window."_s);

    // The map is added first and the strip second, so the direction has to run toward the wanted
    // edge: TopToBottom puts the map above and the strip at the bottom.
    const QHash<Qt::Edge, QBoxLayout::Direction> towardEdge{{Qt::BottomEdge, QBoxLayout::TopToBottom},
                                                            {Qt::TopEdge, QBoxLayout::BottomToTop},
                                                            {Qt::RightEdge, QBoxLayout::LeftToRight},
                                                            {Qt::LeftEdge, QBoxLayout::RightToLeft}};
    auto* layout = new QBoxLayout(towardEdge[edge], window);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    // Keeps the layout from imposing its own minimum size on the window, so that checks at small
    // sizes get the size they ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* map = new QWidget;
    map->setBackgroundRole(QPalette::Base);
    map->setAutoFillBackground(true);
    layout->addWidget(map, 1);
    layout->addWidget(&strip);
    // Remembered so that the destructor can take the strip out of the window again.
    m_state->docked << &strip;
    strip.show();
    window->show();
    settle();
}

void ScreenDriver::closeAll()
{
    const auto topPage = [] { return PageHost::current() ? PageHost::current()->topPage() : nullptr; };
    ProgramFiber& program = m_state->program;
    // Dismissing a page lets the code behind it continue, and that code may open the next one.
    // Rounds therefore repeat until no page is left and every action has returned.
    for (int round = 0; round < kMostClosingRounds && (topPage() || !program.isUnwound()); ++round) {
        program.post([] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (PageHost* host = PageHost::current())
                host->dismissAll();
        });
        // Does not use waitUntil, which would throw on a time-out, and this runs in the
        // destructor. A page still on top ends the wait as well, even a busy one, as the next
        // round dismisses it.
        if (!m_state->runUntil([&] { return program.waitsForUser() || topPage(); }))
            return;
    }
}

// The reference is good only while that page stays open, so callers ask again after each step that
// can change the screen.
QWidget& ScreenDriver::screen() const
{
    const PageHost* host = PageHost::current();
    if (!host)
        throw std::runtime_error("The program has no window.");
    return host->topPage() ? *host->topPage() : host->window();
}

void ScreenDriver::tapCaption(const QString& caption, bool twice)
{
    std::optional<ScreenFinder::Target> target;
    // The lookup is repeated at each look, since the program may replace the widget or enable it
    // later. The last target found is the one tapped.
    waitUntil(
        [&] { return (target = ScreenFinder::tapTarget(screen(), caption)) && target->widget->isEnabled(); },
        u"an enabled \"%1\" to tap"_s.arg(caption));
    // The forms around the widget scroll first; reveal then scrolls inside a list where needed and
    // returns the point in the widget's own coordinates.
    ScreenFinder::scrollTo(*target->widget);
    const QPoint position = target->reveal();
    const QPointer<QWidget> widget = target->widget;
    run([widget, position, twice] {
        click(widget, position);
        if (twice)
            click(widget, position, QTest::MouseDClick);
    });
}

void ScreenDriver::tap(const QString& caption)
{
    tapCaption(caption, false);
}

void ScreenDriver::doubleTap(const QString& caption)
{
    // Something that reads the caption itself wins over a field labelled with it. If neither is
    // there yet, tapCaption does the waiting.
    if (ScreenFinder::tapTarget(screen(), caption) || !ScreenFinder::labelled(screen(), caption))
        return tapCaption(caption, true);
    const QPointer<QWidget> field = &control(caption);
    run([field] {
        click(field, field->rect().center());
        click(field, field->rect().center(), QTest::MouseDClick);
    });
}

void ScreenDriver::tap(QWidget& widget, std::optional<QPoint> position)
{
    // Unlike a tap by caption, this does not wait for the widget to become reachable.
    if (!PageHost::isReachable(widget))
        fail(u"The widget to tap is hidden or covered."_s);
    ScreenFinder::scrollTo(widget);
    run([target = QPointer(&widget), at = position.value_or(widget.rect().center())] { click(target, at); });
}

void ScreenDriver::type(const QString& label, const QString& text)
{
    const QPointer<QWidget> field = &control(label);
    if (!field->isEnabled() || field->property("readOnly").toBool())
        fail(u"The field \"%1\" cannot be edited."_s.arg(label));
    ScreenFinder::scrollTo(*field);
    // Moving the focus is a step of its own, because the field being left may react with a dialog
    // or a rebuilt screen. The checks below run after that reaction, before any text is sent.
    run([field] { field->setFocus(Qt::MouseFocusReason); });
    if (!field || !PageHost::isReachable(*field))
        fail(u"Leaving the field before \"%1\" brought up another screen."_s.arg(label));
    typeInto(*field, text);
}

void ScreenDriver::type(const QString& text)
{
    QWidget* field = PageHost::focusedWidget();
    if (!field)
        fail(u"Nothing has the focus."_s);
    typeInto(*field, text);
}

void ScreenDriver::typeInto(QWidget& field, const QString& text)
{
    run([target = QPointer(&field), text] {
        // An editable combo box has its text in an inner line edit; one that is not editable has
        // none and is reported.
        const auto* combo = qobject_cast<QComboBox*>(target);
        QObject* editor = combo ? combo->lineEdit() : target.data();
        if (!editor || !QMetaObject::invokeMethod(editor, "selectAll"))
            ADD_FAILURE() << "This control takes no text: " << target->metaObject()->className();
        // With everything selected, the first character typed replaces the old text. Empty text
        // has no such character, so Delete clears the selection instead.
        if (text.isEmpty())
            sendKey(target, Qt::Key_Delete, {}, {});
        // Letter key codes in Qt equal the upper-case character: "b" is sent as Key_B with the
        // text "b", and a line break as Key_Return.
        for (const QChar character : text)
            sendKey(target, character == u'\n' ? int{Qt::Key_Return} : character.toUpper().unicode(), {},
                    character);
    });
}

void ScreenDriver::choose(const QString& label, const QString& entry)
{
    const QPointer<QComboBox> combo = qobject_cast<QComboBox*>(&control(label));
    if (!combo || !combo->isEnabled())
        fail(u"\"%1\" is not an enabled drop-down list."_s.arg(label));
    // Matches the whole entry, including case.
    const int index = combo->findText(entry);
    if (index < 0) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        fail(u"\"%1\" offers %2, but not \"%3\"."_s.arg(label, entries.join(u", "), entry));
    }
    run([combo, index] {
        combo->setFocus(Qt::MouseFocusReason);
        // Taking the focus can make another field react and delete the list, hence the check
        // before each use.
        if (combo)
            combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
        // handlers connected to it need this. It is also emitted when the entry was already
        // current.
        if (combo)
            emit combo->activated(index);
    });
}

void ScreenDriver::setChecked(const QString& caption, bool checked)
{
    // A tap toggles, so it is sent only when the state differs.
    if (isChecked(caption) != checked)
        tap(caption);
}

void ScreenDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    // Only printable ASCII keys carry text: Key_A gives "a", or "A" with Shift, while Key_Return
    // gives none.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        text = modifiers.testFlag(Qt::ShiftModifier) ? QChar(key) : QChar(key).toLower();
    // A list that is up takes the keys, as it holds the keyboard while it is open.
    QWidget* popup = QApplication::activePopupWidget();
    // Falls back in steps: the popup's focus widget, the popup, the page's focus widget, and
    // finally the screen itself.
    QWidget* focused =
        popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : PageHost::focusedWidget();
    run([target = QPointer(focused ? focused : &screen()), key, modifiers, text] {
        sendKey(target, key, modifiers, text);
    });
}

void ScreenDriver::answer(const QString& textPart, const QString& button)
{
    expectText(textPart);
    tap(button);
}

QString ScreenDriver::title() const
{
    const auto* dialog = qobject_cast<CZVDialog*>(&screen());
    return dialog ? dialog->title() : QString();
}

QStringList ScreenDriver::texts() const
{
    // Must not fail without a window, because fail itself calls this to describe the screen.
    return PageHost::current() ? ScreenFinder::texts(screen()) : QStringList();
}

bool ScreenDriver::shows(const QString& textPart) const
{
    // The part must lie within the text of a single widget or cell, and case counts.
    return !texts().filter(textPart).isEmpty();
}

QWidget& ScreenDriver::control(const QString& captionOrLabel)
{
    QWidget* found = nullptr;
    const auto find = [&] {
        found = ScreenFinder::labelled(screen(), captionOrLabel);
        // A labelled control wins over a button or cell with the same text. For a cell, the
        // control returned is the list's viewport.
        if (const auto target = found ? std::nullopt : ScreenFinder::tapTarget(screen(), captionOrLabel))
            found = target->widget;
        return found != nullptr;
    };
    // Looks at once and lets the program run only if nothing was found.
    if (!find())
        waitUntil(find, u"a control named \"%1\""_s.arg(captionOrLabel));
    return *found;
}

QString ScreenDriver::value(const QString& label)
{
    const QWidget& widget = control(label);
    // The first property the widget has decides. displayText precedes text so that a line edit
    // gives what it shows rather than what it stores.
    for (const char* name : {"displayText", "currentText", "plainText", "text"}) {
        if (const QVariant shown = widget.property(name); shown.isValid())
            return shown.toString();
    }
    fail(u"\"%1\" shows no text."_s.arg(label));
}

bool ScreenDriver::isEnabled(const QString& captionOrLabel)
{
    const auto target = ScreenFinder::tapTarget(screen(), captionOrLabel);
    return target ? target->widget->isEnabled() : control(captionOrLabel).isEnabled();
}

bool ScreenDriver::isChecked(const QString& caption)
{
    const auto target = ScreenFinder::tapTarget(screen(), caption);
    // A matching tab or list cell is no button, so the cast gives null and the step fails.
    const auto* button = qobject_cast<QAbstractButton*>(target ? target->widget : &control(caption));
    if (!button || !button->isCheckable())
        fail(u"\"%1\" cannot be checked."_s.arg(caption));
    return button->isChecked();
}

CGridCtrl& ScreenDriver::grid()
{
    for (QWidget* widget : ScreenFinder::shownWidgets(screen())) {
        if (auto* grid = qobject_cast<CGridCtrl*>(widget))
            return *grid;
    }
    fail(u"There is no list."_s);
}

void ScreenDriver::expectTitle(const QString& wanted)
{
    waitUntil([&] { return title() == wanted; }, u"the dialog \"%1\""_s.arg(wanted));
}

void ScreenDriver::expectText(const QString& textPart)
{
    waitUntil([&] { return shows(textPart); }, u"the text \"%1\""_s.arg(textPart));
}

void ScreenDriver::resize(QSize size)
{
    // Fixed, so that a layout that needs more room cannot take it.
    screen().window()->setFixedSize(size);
    settle();
    settle();
}

void ScreenDriver::checkScreen(const QString& variant)
{
    settle();
    QWidget& window = *screen().window();
    if (!window.isVisible())
        fail(u"There is no screen to check."_s);

    const QSize original = window.size();
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    for (const auto& [size, pictured] : kScreenSizes) {
        resize(size);
        // The screen is asked for anew, as the page on top may have changed during the resize.
        const QStringList faults = findLayoutFaults(screen());
        // Chopping four characters drops ".png" from the name.
        for (const QString& fault : faults)
            ADD_FAILURE() << pictureName(variant, size).chopped(4).toStdString() << ": "
                          << fault.toStdString();
        // With a folder set, 640 x 480 is saved only when it has faults, the other two sizes every
        // time.
        if (!folder.isEmpty() && (pictured || !faults.isEmpty())) {
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(pictureName(variant, size))));
        }
    }
    resize(original);
}

void ScreenDriver::checkScreen(CZVDialog& dialog, const QString& variant)
{
    open(dialog);
    checkScreen(variant);
    // Dismissed as a program event, so that DoModal returns on the program's stack before the
    // caller's dialog goes out of scope.
    run([&dialog] { dialog.dismiss(); });
}
