/*
 * Stores and restores the export options, and ties them with the formats to the settings file.
 * Loading changes an option only when the stored value is usable, so defaults or earlier choices
 * survive a damaged or partial section. The options look up their format name in the collection
 * that AsciiExportSettings owns beside them.
 */
#include "exchange/ascii/AsciiOutSpec.h"

#include "platform/base/Strings.h"

namespace {

constexpr int kMostDecimals = 12;

} // namespace

int CAsciiOutSpec::GetDecimals() const
{
    // The index is not a number of decimals throughout: 3 gives 3, but the last one, 7, gives 12.
    // An index outside 0 to 7 gives 0.
    if (precision < 0 || precision >= kPrecisions)
        return 0;
    return precision == kPrecisions - 1 ? kMostDecimals : precision;
}

void CAsciiOutSpec::Save(XmlHandle section) const
{
    // The point range is not stored, so it starts as "All" in each run.
    section.SetIntAttribute(u"PrecDef"_s, precision);
    section.SetIntAttribute(u"DelimType"_s, delimiter);
    section.SetIntAttribute(u"AngularFormat"_s, angleFormat);
    section.SetStringAttribute(u"IncludeHeader"_s, includeHeader ? u"TRUE"_s : u"FALSE"_s);
    section.SetStringAttribute(u"IncludeAvgMeas"_s, includeAveraged ? u"TRUE"_s : u"FALSE"_s);
    section.SetStringAttribute(u"OutputFormat"_s, outputFormat);
}

void CAsciiOutSpec::Load(XmlHandle section, double /*version*/)
{
    if (!section)
        return;
    // Takes a number only from 0 up to, but not including, count. A stored PrecDef of 9 leaves the
    // present precision as it is.
    const auto checked = [&](const QString& name, int& value, int count) {
        int read = -1;
        if (section.GetIntAttribute(name, read) && read >= 0 && read < count)
            value = read;
    };
    checked(u"PrecDef"_s, precision, kPrecisions);
    checked(u"DelimType"_s, delimiter, 2);
    checked(u"AngularFormat"_s, angleFormat, 2);
    section.GetBoolAttribute(u"IncludeHeader"_s, includeHeader);
    section.GetBoolAttribute(u"IncludeAvgMeas"_s, includeAveraged);
    QString name;
    if (section.GetStringAttribute(u"OutputFormat"_s, name) && !name.isEmpty() &&
        (!formats || formats->FindFormat(name)))
        outputFormat = name;
}

AsciiExportSettings::AsciiExportSettings()
{
    // Has to be set before the options are loaded, because without the collection any format name
    // that is not empty would be accepted.
    spec.formats = &formats;
    CSettingsXML::instance().attach(SettingsSection::AsciiOutputFormats, formats);
    CSettingsXML::instance().attach(SettingsSection::AsciiOutputSpec, spec);
}

AsciiExportSettings::~AsciiExportSettings()
{
    // Both members are destroyed right after this body, so the settings must let go of them here.
    // find() allows for the settings having gone first.
    if (CSettingsXML* settings = CSettingsXML::find()) {
        settings->detach(spec);
        settings->detach(formats);
    }
}
