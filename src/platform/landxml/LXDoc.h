#pragma once

#include "platform/landxml/NamedElement.h"
#include "platform/landxml/PointType.h"
#include "platform/landxml/Units.h"

#include <optional>

/// The program that wrote a file: the "Application" element.
struct ApplicationRecord {
    QString name;
    QString desc;
    QString manufacturer;
    QString version;
    QString manufacturerURL;
    QString timeStamp;

    [[nodiscard]] static ApplicationRecord read(const XmlAttributes& attributes);
    void toXml(XmlWriter& out) const;
};

/// The root of a LandXML document and its header elements. The class that derives from it holds the content.
class LXDoc {
public:
    virtual ~LXDoc() = default;

    QString date; ///< As 2024-03-05.
    QString time; ///< As 14:07:09.
    QString version = QStringLiteral("1.0");
    QString language;
    std::optional<bool> readOnly;
    std::optional<int> landXmlId;
    std::optional<int> crc;

    std::optional<Units> units;
    std::optional<NamedElement> project;
    std::optional<ApplicationRecord> application;

    /// The document's point of that name, or null.
    [[nodiscard]] virtual const CgPoint* FindPoint(const QString& name) const = 0;

    /// The file that the document was read from and is saved to.
    [[nodiscard]] const QString& GetLXDocFileName() const { return m_fileName; }
    void SetLXDocFileName(const QString& fileName) { m_fileName = fileName; }

    /// Writes the XML declaration, opens the root element and writes units, project and application. The
    /// content follows, then `XmlWriter::end`.
    void writeStart(XmlWriter& out) const;

private:
    QString m_fileName;
};
