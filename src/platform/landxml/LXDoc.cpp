/*
 * Writes the head of a LandXML file, and reads and writes its application record. Two tables pair
 * attribute names with members, so a member gets into the file through its table entry.
 * `writeStart` returns with the root element still open; the caller adds the content and then
 * closes it.
 */
#include "platform/landxml/LXDoc.h"

#include "platform/landxml/Attribute.h"

namespace {

constexpr QLatin1String kNamespace("http://www.landxml.org/schema/LandXML-1.0");
constexpr QLatin1String kSchemaInstanceNamespace("http://www.w3.org/2001/XMLSchema-instance");

constexpr std::tuple kRootAttributes{
    Attribute{"date", &LXDoc::date},         Attribute{"time", &LXDoc::time},
    Attribute{"version", &LXDoc::version},   Attribute{"language", &LXDoc::language},
    Attribute{"readOnly", &LXDoc::readOnly}, Attribute{"LandXMLId", &LXDoc::landXmlId},
    Attribute{"crc", &LXDoc::crc},
};

constexpr std::tuple kApplicationAttributes{
    Attribute{"name", &ApplicationRecord::name},
    Attribute{"desc", &ApplicationRecord::desc},
    Attribute{"manufacturer", &ApplicationRecord::manufacturer},
    Attribute{"version", &ApplicationRecord::version},
    Attribute{"manufacturerURL", &ApplicationRecord::manufacturerURL},
    Attribute{"timeStamp", &ApplicationRecord::timeStamp},
};

} // namespace

ApplicationRecord ApplicationRecord::read(const XmlAttributes& attributes)
{
    ApplicationRecord record;
    readAttributes(attributes, record, kApplicationAttributes);
    return record;
}

void ApplicationRecord::toXml(XmlWriter& out) const
{
    startElement(out, "Application", *this, kApplicationAttributes);
    out.end();
}

void LXDoc::writeStart(XmlWriter& out) const
{
    out.declaration();
    out.start("LandXML");
    out.attribute("xmlns", kNamespace);
    out.attribute("xmlns:xsi", kSchemaInstanceNamespace);
    // The value is a pair, the namespace and the place of its schema, with a space between; `arg`
    // fills in both `%1`.
    out.attribute("xsi:schemaLocation", QStringLiteral("%1 %1/LandXML-1.0.xsd").arg(kNamespace));
    // The root's attributes must precede the first child, as a start tag takes no more once
    // content has begun.
    writeAttributes(out, *this, kRootAttributes);

    if (units)
        units->toXml(out);
    if (project) {
        // Nothing is written between these calls, so a project carries only its attributes and
        // kept features.
        project->writeStart(out, "Project");
        project->writeEnd(out);
    }
    if (application)
        application->toXml(out);
}
