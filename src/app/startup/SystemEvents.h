#pragma once

#include <QObject>
#include <QSocketNotifier>

/// What the operating system tells the program, as signals on the UI thread.
class SystemEvents : public QObject {
    Q_OBJECT

public:
    explicit SystemEvents(QObject* parent = nullptr);
    ~SystemEvents() override;

signals:
    /// From the login manager; never emitted on a machine without one.
    void suspending();
    void resumed();
    /// SIGTERM, SIGINT or SIGHUP.
    void terminationRequested();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    void watchTermination();

    QSocketNotifier m_termination{QSocketNotifier::Read};
};
