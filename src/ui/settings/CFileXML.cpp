#include "ui/settings/CFileXML.h"

#include "platform/base/Files.h"
#include "ui/settings/texts.h"

#include <tinyxml.h>

struct CFileXML::Data {
    TiXmlDocument document;
    Status writing; ///< failed when a value could not be put into the document
};

CFileXML::CFileXML() : m_data(std::make_unique<Data>())
{
    m_data->document.SetUserData(&m_data->writing);
    m_data->document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
}

CFileXML::CFileXML(CFileXML&&) noexcept = default;
CFileXML& CFileXML::operator=(CFileXML&&) noexcept = default;
CFileXML::~CFileXML() = default;

Result<CFileXML> CFileXML::Open(const QString& path)
{
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();

    CFileXML file;
    TiXmlDocument& document = file.m_data->document;
    document.Clear();
    TiXmlBase::SetCondenseWhiteSpace(false); // blanks in names and passwords count
    document.Parse(text->toUtf8(), nullptr, TIXML_ENCODING_UTF8);
    // The parser overlooks some cuts inside a tag.
    if (document.Error() || !QStringView(*text).trimmed().endsWith(u'>')) {
        const qsizetype line = document.ErrorRow() > 0 ? document.ErrorRow() : text->count(u'\n') + 1;
        return readFailure(path, CLoadStr(Text::MalformedXml).arg(line));
    }
    // The text is written back in UTF-8 whatever the file was in, and its declaration must say so.
    if (const TiXmlDeclaration* declaration =
            document.FirstChild() ? document.FirstChild()->ToDeclaration() : nullptr;
        declaration && *declaration->Encoding() &&
        QByteArrayView(declaration->Encoding()).compare("UTF-8", Qt::CaseInsensitive) != 0) {
        document.ReplaceChild(document.FirstChild(),
                              TiXmlDeclaration(declaration->Version(), "UTF-8", declaration->Standalone()));
    }
    return file;
}

Status CFileXML::Save(const QString& path) const
{
    if (!m_data->writing)
        return m_data->writing;
    TiXmlPrinter printer;
    m_data->document.Accept(&printer);
    return replaceFile(path, QByteArrayView(printer.CStr(), printer.Size()));
}

XmlHandle CFileXML::document() const
{
    return XmlHandle(&m_data->document);
}
