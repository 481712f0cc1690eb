#pragma once

#include <QByteArray>
#include <QString>

// u"text"_s and "bytes"_ba: literals that cost no allocation.
using namespace Qt::StringLiterals;
