#include "features/groupcodes/GroupCodeIni.h"

#include "platform/base/IniFile.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"

#include <algorithm>

namespace {

const QString kSummary = u"CODEGROUPS"_s;
const QString kGroupPrefix = u"CODEGROUP"_s;
const QString kGroupCount = u"GroupCount"_s;
const QString kActiveGroup = u"ActiveGroup"_s;
const QString kName = u"Name"_s;
const QString kPattern = u"Pattern"_s;
const QString kShowPanel = u"ShowPanel"_s;
const QString kCurrentItem = u"CurrentItem"_s;
const QString kItemCount = u"ItemCount"_s;
const QString kItemPrefix = u"Item"_s;

/// Keeps a damaged count from holding the opening up.
constexpr int kMostEntries = 999;

QString numbered(const QString& prefix, int index)
{
    return prefix + formatZeroPadded(index + 1, 2);
}

CGroupCodeGroup readGroup(const IniFile& ini, const QString& section)
{
    CGroupCodeGroup group;
    group.pattern = static_cast<CodePattern>(ini.integer(section, kPattern).value_or(0));
    group.showPanel = ini.flag(section, kShowPanel).value_or(false);
    const int count = std::min(ini.integer(section, kItemCount).value_or(0), kMostEntries);
    for (int index = 0; index < count; ++index) {
        const QStringList fields = ini.text(section, numbered(kItemPrefix, index)).split(u',');
        // Of two codes that name one figure, the first keeps it.
        if (group.AddItem(fields.value(0), lineStateOf(leadingInt(fields.value(1)))))
            static_cast<void>(group.SetFigureNumber(group.count() - 1, leadingInt(fields.value(2))));
    }
    group.SetCurrentIndex(ini.integer(section, kCurrentItem).value_or(0));
    return group;
}

void writeGroup(IniFile& ini, const QString& section, const CGroupCodeGroup& group)
{
    ini.setText(section, kName, group.name);
    ini.setInteger(section, kPattern, static_cast<int>(group.pattern));
    ini.setFlag(section, kShowPanel, group.showPanel);
    ini.setInteger(section, kCurrentItem, group.GetCurrentIndex());
    ini.setInteger(section, kItemCount, group.count());
    for (int index = 0; index < group.count(); ++index) {
        const CGroupCodeItem& item = group.items()[index];
        const QStringList fields{item.code, QString::number(static_cast<int>(item.lineState)),
                                 QString::number(item.figure)};
        ini.setText(section, numbered(kItemPrefix, index), fields.join(u','));
    }
}

} // namespace

CGroupCodeCollect readGroupCodes(const IniFile& ini)
{
    const std::optional<int> count = ini.integer(kSummary, kGroupCount);
    if (!count)
        return CGroupCodeCollect::BuildDefaultGroupCodes();

    CGroupCodeCollect collection;
    for (int index = 0; index < std::min(*count, kMostEntries); ++index) {
        const QString section = numbered(kGroupPrefix, index);
        static_cast<void>(collection.AddGroup(ini.text(section, kName), readGroup(ini, section)));
    }
    collection.SetCurrentIndex(ini.integer(kSummary, kActiveGroup).value_or(0));
    return collection;
}

void writeGroupCodes(IniFile& ini, const CGroupCodeCollect& collection)
{
    for (const QString& section : ini.groups()) {
        if (section.startsWith(kGroupPrefix, Qt::CaseInsensitive))
            ini.removeGroup(section);
    }
    ini.setInteger(kSummary, kGroupCount, collection.count());
    ini.setInteger(kSummary, kActiveGroup, collection.GetCurrentIndex());
    for (int index = 0; index < collection.count(); ++index)
        writeGroup(ini, numbered(kGroupPrefix, index), collection.groups()[index]);
}
