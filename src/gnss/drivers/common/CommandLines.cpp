#include "gnss/drivers/common/CommandLines.h"

#include "gnss/base/G2Base.h"

int SendLines(G2Base& driver, std::initializer_list<QByteArrayView> lines, int timeoutSeconds)
{
    int sum = 0;
    for (const QByteArrayView line : lines)
        sum += int(driver.SendCommandLine(line, timeoutSeconds));
    return sum;
}

bool IsSafeCommandText(QStringView text, QStringView delimiters)
{
    constexpr char16_t kDelete = 0x7F;
    return std::ranges::none_of(text, [&](QChar c) {
        return c.unicode() < u' ' || c.unicode() == kDelete || c.category() == QChar::Other_Control ||
               delimiters.contains(c);
    });
}
