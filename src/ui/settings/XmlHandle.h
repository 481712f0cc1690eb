#pragma once

#include <QString>

#include <optional>
#include <vector>

class TiXmlNode;

/// A handle to an element of a CFileXML document, valid while that document is. A null handle has nothing
/// to read and ignores what is written, so calls can be chained without tests.
///
/// Each getter returns whether the value is there, and leaves its output alone when it is not. A number
/// without digits reads as 0.
class XmlHandle {
public:
    XmlHandle() = default;
    explicit XmlHandle(TiXmlNode* node) : m_node(node) {}

    explicit operator bool() const { return m_node; }
    QString name() const;
    QString text() const;

    /// The first child of that name; null when there is none.
    XmlHandle GetChildElement(const QString& name) const;
    /// All child elements, or those of one name.
    std::vector<XmlHandle> children(const QString& name = {}) const;
    XmlHandle AddElement(const QString& name) const;
    /// Appends a copy of an element, which may belong to another document.
    void addCopyOf(XmlHandle other) const;

    // Values as child elements: <Name>text</Name>.
    void AddTextElement(const QString& name, const QString& text) const;
    void AddIntElement(const QString& name, qint64 value) const;
    /// With twelve decimals.
    void AddDoubleElement(const QString& name, double value) const;
    /// "TRUE" or "FALSE".
    void AddBoolElement(const QString& name, bool value) const;
    /// A password or PIN, in the protected form. If that cannot be made, saving the document fails.
    void AddSecretElement(const QString& name, const QString& secret) const;

    bool GetTextElement(const QString& name, QString& text) const;
    /// For any integer or enumeration.
    template <class Integer>
    bool GetIntElement(const QString& name, Integer& value) const
    {
        return assign(integerOf(childText(name)), value);
    }
    bool GetDoubleElement(const QString& name, double& value) const;
    /// "true" in any letter case, "FALSE" only in capitals; any other text counts as absent.
    bool GetBoolElement(const QString& name, bool& value) const;
    /// Also reads clear text. A secret that cannot be revealed reads as empty.
    bool GetSecretElement(const QString& name, QString& secret) const;

    // Values as attributes.
    void SetStringAttribute(const QString& name, const QString& text) const;
    void SetIntAttribute(const QString& name, qint64 value) const;
    void SetDoubleAttribute(const QString& name, double value, int decimals) const;
    void SetBoolAttribute(const QString& name, bool value) const;

    bool GetStringAttribute(const QString& name, QString& text) const;
    template <class Integer>
    bool GetIntAttribute(const QString& name, Integer& value) const
    {
        return assign(integerOf(attribute(name)), value);
    }
    bool GetDoubleAttribute(const QString& name, double& value) const;
    /// "true" in any letter case; any other text is false.
    bool GetBoolAttribute(const QString& name, bool& value) const;

    std::optional<QString> childText(const QString& name) const;
    std::optional<QString> attribute(const QString& name) const;

private:
    static std::optional<qint64> integerOf(const std::optional<QString>& text);

    template <class Found, class Value>
    static bool assign(const std::optional<Found>& found, Value& value)
    {
        if (found)
            value = static_cast<Value>(*found);
        return found.has_value();
    }

    TiXmlNode* m_node = nullptr;
};
