#pragma once

#include "splash/LaunchSteps.h"

#include <QWidget>

class QLabel;
class QPushButton;

/// The launcher's one window: the splash picture with the version, over the whole screen. Shortly after it
/// shows, it prepares the device and starts the main program, then closes.
class CSplashDlg : public QWidget {
    Q_OBJECT

public:
    explicit CSplashDlg(LaunchEnvironment environment);

    /// Whether the main program was started; known once finished() has come.
    [[nodiscard]] bool started() const { return m_started; }

    /// Asks in the splash window itself, so that no window manager is needed.
    bool askYesNo(const QString& question);
    void tell(const QString& message);

signals:
    void finished(bool started);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PrepareAndStartLater();
    /// Shows the message with these buttons and waits for one; gives its position.
    int ask(const QString& message, const QStringList& buttons);

    LaunchEnvironment m_environment;
    QWidget* m_question;
    QLabel* m_questionText;
    bool m_began = false;
    bool m_started = false;
};
