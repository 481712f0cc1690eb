#pragma once

#include <QByteArray>
#include <QTemporaryDir>

/// An empty TESSALY_HOME for as long as this object lives. Every test runs inside one.
class TempHome {
public:
    TempHome();
    ~TempHome();

    /// A path in the current home.
    static QString path(const QString& name = {});
    /// Writes a file there, with its folders, and returns its path.
    static QString write(const QString& name, QByteArrayView content);
    /// The bytes of a file, named from the current home or absolutely; empty when there is none.
    static QByteArray read(const QString& name);

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};
