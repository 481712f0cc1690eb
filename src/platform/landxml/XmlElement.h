#pragma once

#include "platform/landxml/XmlAttributes.h"

#include <QString>

#include <optional>
#include <vector>

class XmlWriter;

/// An element with everything inside it, for the parts of a file that are small enough to be read whole.
struct XmlElement {
    QString name;
    XmlAttributes attributes;
    QString text;
    std::vector<XmlElement> children;

    /// True when the element has that name, in any letter case.
    [[nodiscard]] bool is(const char* elementName) const;
    /// The first child of that name, or null.
    [[nodiscard]] const XmlElement* child(const char* elementName) const;

    /// Writes the element as it was read, apart from white space around its text.
    void toXml(XmlWriter& out) const;
};

/// Children that the program does not evaluate ("Feature" and the like) and only carries from file to file.
struct FeatureCollection {
    std::vector<XmlElement> elements;

    /// Keeps every child of `parent` that has this name.
    void keep(const XmlElement& parent, const char* elementName = "Feature");
    void toXml(XmlWriter& out) const;
};

/// Collects the events of a streaming parser into an XmlElement.
class XmlTreeBuilder {
public:
    /// True from the outermost start tag until its end tag.
    [[nodiscard]] bool isCollecting() const { return !m_open.empty(); }

    void startElement(QString name, XmlAttributes attributes);
    void characters(const QString& text);
    /// Gives the finished tree when this ends the outermost element.
    std::optional<XmlElement> endElement();

private:
    std::vector<XmlElement> m_open;
    int m_droppedDepth = 0;
};
