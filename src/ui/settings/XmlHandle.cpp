/*
 * Wraps a TinyXML node so that missing nodes need no checks at each step: a null handle yields
 * null children and no values, and adding to it does nothing. The typed adders and setters turn
 * numbers and flags into text and pass it on to the text ones, which store UTF-8. The document
 * owns the nodes, so a handle is of use only while that lives.
 */
#include "ui/settings/XmlHandle.h"

#include "platform/base/NumberText.h"
#include "platform/base/Secrets.h"
#include "platform/base/Strings.h"

#include <tinyxml.h>

#include <cstdlib>

namespace {

constexpr int kElementDecimals = 12;

/// As UTF-8, without the control characters that XML cannot hold.
std::string stored(QString text)
{
    return text.removeIf([](QChar c) { return c < u' ' && c != u'\t' && c != u'\n' && c != u'\r'; })
        .toStdString();
}

QString flagText(bool value)
{
    return value ? u"TRUE"_s : u"FALSE"_s;
}

bool saysTrue(const QString& text)
{
    return text.compare(flagText(true), Qt::CaseInsensitive) == 0;
}

std::optional<double> numberOf(const std::optional<QString>& text)
{
    return text ? std::optional(leadingDouble(*text)) : std::nullopt;
}

TiXmlElement* elementOf(TiXmlNode* node)
{
    // The document node is no element, so through its handle text() is empty and attributes are
    // absent.
    return node ? node->ToElement() : nullptr;
}

} // namespace

QString XmlHandle::name() const
{
    return m_node ? QString::fromUtf8(m_node->Value()) : QString();
}

QString XmlHandle::text() const
{
    const TiXmlElement* element = elementOf(m_node);
    // GetText returns null for an element without text, which becomes an empty string.
    return element ? QString::fromUtf8(element->GetText()) : QString();
}

XmlHandle XmlHandle::GetChildElement(const QString& name) const
{
    return XmlHandle(m_node ? m_node->FirstChildElement(stored(name).c_str()) : nullptr);
}

std::vector<XmlHandle> XmlHandle::children(const QString& name) const
{
    std::vector<XmlHandle> found;
    // Only elements are visited, so comments and text between them are passed over; an empty name
    // accepts all.
    for (auto* child = m_node ? m_node->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (name.isEmpty() || XmlHandle(child).name() == name)
            found.emplace_back(child);
    }
    return found;
}

XmlHandle XmlHandle::AddElement(const QString& name) const
{
    // InsertEndChild stores a copy of the temporary and returns that copy, to which the handle
    // points.
    return XmlHandle(m_node ? m_node->InsertEndChild(TiXmlElement(stored(name).c_str())) : nullptr);
}

void XmlHandle::addCopyOf(XmlHandle other) const
{
    // Copies the node with everything below it; the source document stays as it was.
    if (m_node && other)
        m_node->InsertEndChild(*other.m_node);
}

void XmlHandle::AddTextElement(const QString& name, const QString& text) const
{
    if (const XmlHandle child = AddElement(name))
        child.m_node->InsertEndChild(TiXmlText(stored(text).c_str()));
}

void XmlHandle::AddIntElement(const QString& name, qint64 value) const
{
    AddTextElement(name, QString::number(value));
}

void XmlHandle::AddDoubleElement(const QString& name, double value) const
{
    AddTextElement(name, formatFixed(value, kElementDecimals));
}

void XmlHandle::AddBoolElement(const QString& name, bool value) const
{
    AddTextElement(name, flagText(value));
}

void XmlHandle::AddSecretElement(const QString& name, const QString& secret) const
{
    const Result<QString> sealed = Secrets::protect(secret);
    // A secret that cannot be sealed leaves no element behind, and the stored failure makes Save
    // return it without writing the file. The cast needs a document made by CFileXML, whose
    // constructor sets the user data.
    if (sealed)
        AddTextElement(name, *sealed);
    else if (m_node) // CFileXML keeps the Status that its next Save returns as the document's user data
        *static_cast<Status*>(m_node->GetDocument()->GetUserData()) = sealed.status();
}

bool XmlHandle::GetTextElement(const QString& name, QString& text) const
{
    return assign(childText(name), text);
}

bool XmlHandle::GetDoubleElement(const QString& name, double& value) const
{
    return assign(numberOf(childText(name)), value);
}

bool XmlHandle::GetBoolElement(const QString& name, bool& value) const
{
    const QString text = GetChildElement(name).text().trimmed();
    if (!saysTrue(text) && text != flagText(false))
        return false;
    value = saysTrue(text);
    return true;
}

bool XmlHandle::GetSecretElement(const QString& name, QString& secret) const
{
    const std::optional<QString> text = childText(name);
    // Text that cannot be revealed gives an empty secret, yet the call returns true because the
    // element exists.
    if (text)
        secret = Secrets::reveal(*text).value_or(QString());
    return text.has_value();
}

void XmlHandle::SetStringAttribute(const QString& name, const QString& text) const
{
    if (TiXmlElement* element = elementOf(m_node))
        element->SetAttribute(stored(name).c_str(), stored(text).c_str());
}

void XmlHandle::SetIntAttribute(const QString& name, qint64 value) const
{
    SetStringAttribute(name, QString::number(value));
}

void XmlHandle::SetDoubleAttribute(const QString& name, double value, int decimals) const
{
    SetStringAttribute(name, formatFixed(value, decimals));
}

void XmlHandle::SetBoolAttribute(const QString& name, bool value) const
{
    SetStringAttribute(name, flagText(value));
}

bool XmlHandle::GetStringAttribute(const QString& name, QString& text) const
{
    return assign(attribute(name), text);
}

bool XmlHandle::GetDoubleAttribute(const QString& name, double& value) const
{
    return assign(numberOf(attribute(name)), value);
}

bool XmlHandle::GetBoolAttribute(const QString& name, bool& value) const
{
    // Any text but TRUE, in whatever case, reads as false; a missing attribute leaves value as it
    // was.
    const std::optional<QString> text = attribute(name);
    if (text)
        value = saysTrue(*text);
    return text.has_value();
}

std::optional<QString> XmlHandle::childText(const QString& name) const
{
    const XmlHandle child = GetChildElement(name);
    // A missing element gives no value, an empty one gives an empty string.
    return child ? std::optional(child.text()) : std::nullopt;
}

std::optional<QString> XmlHandle::attribute(const QString& name) const
{
    const TiXmlElement* element = elementOf(m_node);
    const char* value = element ? element->Attribute(stored(name).c_str()) : nullptr;
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

// Reads the leading number: "12 m" gives 12, and text without a number gives 0, not an absent
// value. 4294967295 exceeds a 32-bit int but fits here; beyond 64 bits strtoll stops at the limit.
std::optional<qint64> XmlHandle::integerOf(const std::optional<QString>& text)
{
    // Wider than an int: model codes are unsigned and use the top bit.
    return text ? std::optional<qint64>(std::strtoll(text->toLatin1(), nullptr, 10)) : std::nullopt;
}
