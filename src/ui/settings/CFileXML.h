#pragma once

#include "platform/base/Status.h"
#include "ui/settings/XmlHandle.h"

#include <memory>

/// A small XML file in memory, such as the settings or a localisation. A new one holds only the declaration.
class CFileXML {
public:
    CFileXML();
    CFileXML(CFileXML&&) noexcept;
    CFileXML& operator=(CFileXML&&) noexcept;
    ~CFileXML();

    /// Fails when the file is missing, unreadable or malformed, and says where.
    static Result<CFileXML> Open(const QString& path);
    /// Writes it as UTF-8. After a failure the earlier file is intact.
    Status Save(const QString& path) const;

    /// The parent of the top-level elements.
    XmlHandle document() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};
