/*
 * Checks a proposed point name against the naming rules and words the refusal. pointNameMessage()
 * builds on checkPointName(), so the rules and their order are kept in one place.
 */
#include "model/points/PointNameRules.h"

#include "model/points/texts.h"
#include "platform/base/CPntNames.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"

PointNameFault checkPointName(const QString& name)
{
    if (name.isEmpty())
        return PointNameFault::Empty;
    // Tested before the length, so an overlong text of letters is reported as not being a number
    // while alphanumeric ids are off.
    if (!ProgramSettings::instance().alphaNumericIds && !str_isIntStr(name))
        return PointNameFault::NotWholeNumber;
    if (name.size() > CPntNames::kLongestName)
        return PointNameFault::TooLong;
    return CProjectFiles::IsAsciiOnly(name) ? PointNameFault::None : PointNameFault::NotAscii;
}

QString pointNameMessage(const QString& name)
{
    const QString quotedName = u"\n\"%1\""_s.arg(name);
    switch (checkPointName(name)) {
    case PointNameFault::NotWholeNumber: return CLoadStr(Text::PointNameNotNumber) + quotedName;
    case PointNameFault::TooLong: return CLoadStr(Text::PointNameTooLong);
    case PointNameFault::NotAscii: return CLoadStr(Text::PointNameNotAscii) + quotedName;
    case PointNameFault::None:
    // No message does not mean a valid name: only checkPointName() tells these two cases apart.
    case PointNameFault::Empty: break;
    }
    return {};
}
