/*
 * Points the TESSALY_HOME variable at a fresh temporary folder and puts the earlier value back at
 * the end; the static helpers look the variable up at each call, so they follow the innermost
 * object.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
constexpr char kVariable[] = "TESSALY_HOME";
}

TempHome::TempHome() : m_previous(qgetenv(kVariable))
{
    qputenv(kVariable, QFile::encodeName(m_folder.path()));
}

TempHome::~TempHome()
{
    qputenv(kVariable, m_previous);
}

QString TempHome::path(const QString& name)
{
    return QDir(qEnvironmentVariable(kVariable)).filePath(name);
}

QString TempHome::write(const QString& name, QByteArrayView content)
{
    QFile file(path(name));
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) &&
                file.write(content.data(), content.size()) == content.size());
    return file.fileName();
}

QByteArray TempHome::read(const QString& name)
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
