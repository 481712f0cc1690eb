/*
 * Turns typed prism constants into millimetres and back into text, checking the characters
 * strictly before the number is parsed.
 */
#include "tsui/targets/TargetConstants.h"

#include "ui/units/CSurveyUtility.h"

std::optional<double> parsePrismConstant(const QString& typed)
{
    QString text = typed.toLower();
    if (text.endsWith(u"mm"))
        text.chop(2);
    // Also catches a bare "mm", which is empty once the unit is cut off.
    if (text.isEmpty() || text.count(u'.') > 1)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool sign = c == u'+' || c == u'-';
        // Only ASCII digits pass, and a sign only in front.
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && !(sign && i == 0))
            return std::nullopt;
    }
    return CSurveyUtility::ParseNumber(text);
}

QString formatPrismConstant(double millimetres)
{
    return GetUtility().FormatLength(
        millimetres, {.from = UnitLength::Millimetre, .to = UnitLength::Millimetre, .precision = 1});
}
