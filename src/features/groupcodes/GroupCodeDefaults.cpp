#include "features/groupcodes/GroupCodeDefaults.h"

#include "platform/base/Strings.h"

#include <utility>

namespace {

const QString kGroup = u"Group"_s;
const QString kName = u"Name"_s;
const QString kPattern = u"CodePattern"_s;
const QString kShowPanel = u"ShowPanel"_s;
const QString kItems = u"CodeItems"_s;
const QString kItem = u"CodeItem"_s;
const QString kLineState = u"LineToggle"_s;

} // namespace

GroupCodeDefaults::GroupCodeDefaults()
{
    CSettingsXML::instance().attach(SettingsSection::GroupCodeDefaults, *this);
}

bool GroupCodeDefaults::replace(const CGroupCodeCollect& collection)
{
    CGroupCodeCollect before = std::exchange(m_collection, collection.unused());
    const bool saved = CSettingsXML::instance().Save();
    if (!saved)
        m_collection = std::move(before);
    return saved;
}

void GroupCodeDefaults::Save(XmlHandle section) const
{
    for (const CGroupCodeGroup& group : m_collection.groups()) {
        const XmlHandle element = section.AddElement(kGroup);
        element.SetStringAttribute(kName, group.name);
        element.AddIntElement(kPattern, static_cast<int>(group.pattern));
        element.AddBoolElement(kShowPanel, group.showPanel);
        const XmlHandle items = element.AddElement(kItems);
        for (const CGroupCodeItem& item : group.items()) {
            const XmlHandle code = items.AddElement(kItem);
            code.SetStringAttribute(kName, item.code);
            code.SetIntAttribute(kLineState, static_cast<int>(item.lineState));
        }
    }
}

void GroupCodeDefaults::Load(XmlHandle section, double /*version*/)
{
    m_collection = section ? CGroupCodeCollect() : CGroupCodeCollect::BuildDefaultGroupCodes();

    // A value that is missing repeats the one read before it.
    CodePattern pattern = CodePattern::Stay;
    bool showPanel = false;
    int lineState = 0;
    for (const XmlHandle element : section.children(kGroup)) {
        element.GetIntElement(kPattern, pattern);
        element.GetBoolElement(kShowPanel, showPanel);
        if (!m_collection.AddGroup(element.attribute(kName).value_or(QString())))
            continue;
        CGroupCodeGroup& group = *m_collection.GetCurrentGroup();
        group.pattern = pattern;
        group.showPanel = showPanel;
        for (const XmlHandle code : element.GetChildElement(kItems).children(kItem)) {
            code.GetIntAttribute(kLineState, lineState);
            // A refused code is passed over.
            static_cast<void>(
                group.AddItem(code.attribute(kName).value_or(QString()), lineStateOf(lineState)));
        }
    }
}
