#pragma once

#include "ui/pages/Page.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CGridCtrl;
class CZVDialog;

/// Works the real window as a user does, by the captions on it.
///
///     ScreenDriver ui;
///     ui.run([&] { deleted = deletePoint(u"7"_s); });   // returns when the question is up
///     ui.expectText("Delete point 7?");
///     ui.tap("Yes");                                     // returns when deletePoint has
///     EXPECT_TRUE(deleted);
///
/// The program runs on a stack of its own, so a test reads straight down however deeply dialogs nest. Each
/// action returns once the program waits for the user again; each first waits for what it needs to appear.
/// Whatever does not come in time ends the test with a description of the screen. Anything that may open a
/// dialog must be started through run or an action; a dialog opened straight from the test fails it.
///
/// The driver uses the main window when there is one, and an empty window of 800 x 480 otherwise. Captions
/// match whole (a label's colon aside); a button without a caption goes by its tool tip.
class ScreenDriver {
public:
    ScreenDriver();
    /// Cancels what is still open and lets it return, so declare the driver after what that code uses.
    ~ScreenDriver();

    /// Runs program code until it returns or waits for the user.
    void run(std::function<void()> action);
    /// Shows a dialog modally; result() tells how it ended.
    void open(CZVDialog& dialog);
    /// Empty while the dialog given to open is still up.
    [[nodiscard]] std::optional<DialogResult> result() const;
    /// Docks a strip in the driver's own window, beside a blank map. The caller keeps owning it.
    void dock(QWidget& strip, Qt::Edge edge = Qt::BottomEdge);
    /// Cancels everything that is open.
    void closeAll();

    /// Taps the button, check box, tab, menu line or list cell that reads `caption`.
    void tap(const QString& caption);
    void doubleTap(const QString& caption);
    /// Taps a widget at `position`, or in its middle.
    void tap(QWidget& widget, std::optional<QPoint> position = {});
    /// Types over the text of the field labelled `label`, which keeps the focus.
    void type(const QString& label, const QString& text);
    /// Types over the text of the focused field.
    void type(const QString& text);
    /// Picks `entry` from the drop-down list labelled `label`.
    void choose(const QString& label, const QString& entry);
    void setChecked(const QString& caption, bool checked);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Waits for a screen that shows `textPart`, then taps `button` on it.
    void answer(const QString& textPart, const QString& button = QStringLiteral("OK"));

    /// The title of the dialog on top; empty when there is none.
    [[nodiscard]] QString title() const;
    /// Every text that the user can reach now.
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] bool shows(const QString& textPart) const;
    /// What the field, list or readout labelled `label` shows.
    [[nodiscard]] QString value(const QString& label);
    [[nodiscard]] bool isEnabled(const QString& captionOrLabel);
    [[nodiscard]] bool isChecked(const QString& caption);
    /// The control labelled `label`, or the button that reads it.
    [[nodiscard]] QWidget& control(const QString& captionOrLabel);
    /// The first list on the screen.
    [[nodiscard]] CGridCtrl& grid();
    /// The page on top, or the window when there is none.
    [[nodiscard]] QWidget& screen() const;

    void expectTitle(const QString& title);
    void expectText(const QString& textPart);
    /// Lets the program run until `condition` holds.
    void waitUntil(const std::function<bool()>& condition, const QString& what = {});
    /// Lets the program handle what is pending.
    void settle();
    /// Actions normally wait for progress windows and wait boxes to go. With this on they return while one
    /// is up, so that the test can cancel it.
    void stopAtProgress(bool stop = true);
    /// Waiting looks at the program less often once it has waited a while. With this on it looks after every
    /// turn of the program's loop, for timings of how soon the program shows something.
    void lookEveryTurn(bool every = true);

    /// Shows the present screen at 800 x 480, 480 x 800 and 640 x 480, and fails the test for each control
    /// that is clipped, overlaps another or is too small for a finger. Under scripts/screens it also writes
    /// pictures, named after the test and `variant`. Call it from tests whose suite begins with "Screen".
    void checkScreen(const QString& variant = {});
    /// Opens the dialog, checks it and cancels it.
    void checkScreen(CZVDialog& dialog, const QString& variant = {});
    void resize(QSize size);

private:
    struct State;

    [[noreturn]] void fail(const QString& problem) const;
    void tapCaption(const QString& caption, bool twice);
    void typeInto(QWidget& field, const QString& text);

    std::unique_ptr<State> m_state;
};
