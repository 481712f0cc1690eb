#pragma once

#include <QString>

/// The product's name, as message captions and reports show it.
[[nodiscard]] inline QString GetProductName()
{
    return QStringLiteral("Tessaly");
}

/// The program's version. The leading blank is part of the text: settings files and journals hold it.
[[nodiscard]] inline QString GetVersionText()
{
    return QStringLiteral(" 9.3.24.0");
}

/// The date of the program's version, as journals and link traces name it: yyyy-MM-dd.
[[nodiscard]] inline QString GetVersionDate()
{
    return QStringLiteral("2018-03-09");
}
