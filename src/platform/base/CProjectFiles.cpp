#include "platform/base/CProjectFiles.h"

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/base/texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString rawExtension(bool enciphered)
{
    return enciphered ? u".rae"_s : u".raw"_s;
}

Result<QString> completedName(const QString& typed, const QString& extension)
{
    const QString name = typed.trimmed();
    if (!isPlainFileName(name) || name.startsWith(u'.'))
        return Status::failure(CLoadStr(Text::NotAPlainFileName).arg(name));
    if (name.endsWith(extension, Qt::CaseInsensitive))
        return name;
    if (name.contains(u'.'))
        return Status::failure(CLoadStr(Text::FileNameNeedsExtension).arg(name, extension));
    return QString(name + extension);
}

QString plainNameOf(const QString& path)
{
    const QString name = fileNameOf(path);
    return isPlainFileName(name) ? name : QString();
}

} // namespace

void CProjectFiles::SetProjectFile(const QString& folder)
{
    m_folder = QDir::cleanPath(resolvePath(folder));
}

QString CProjectFiles::GetProjectFile(Form form) const
{
    return form == Form::Name ? fileNameOf(m_folder) : joinPath(m_folder, {});
}

QString CProjectFiles::GetDataPath() const
{
    return m_folder.first(m_folder.lastIndexOf(u'/') + 1);
}

QString CProjectFiles::MakePathName(const QString& ending) const
{
    return m_folder.isEmpty() ? QString() : located(projectName() + ending, Form::Full);
}

Status CProjectFiles::CreateProjectDirectory() const
{
    const Status created = createFolder(m_folder);
    syncFolderOf(m_folder);
    return created;
}

void CProjectFiles::SetRawFile(const QString& path)
{
    m_rawName = plainNameOf(path);
}

QString CProjectFiles::GetRawFile(Form form) const
{
    const QString extension = rawExtension(m_rawEncrypt == RawEncrypt::Enciphered);
    return located(IsRawAssigned() ? m_rawName : MakePathName(extension), form);
}

void CProjectFiles::SetAutomapFile(const QString& path)
{
    m_automapName = plainNameOf(path);
}

QString CProjectFiles::GetAutomapFile(Form form) const
{
    return located(m_automapName.isEmpty() ? MakePathName(u"_automap.csv"_s) : m_automapName, form);
}

QString CProjectFiles::GetAutomapTemplateFile(Form form) const
{
    return located(m_automapTemplate, form);
}

QString CProjectFiles::GetFeatureFile(Form form) const
{
    return located(m_featureFile, form);
}

Result<QString> CProjectFiles::MakeValidRawfileName(const QString& name, bool enciphered)
{
    return completedName(name, rawExtension(enciphered));
}

Result<QString> CProjectFiles::MakeValidAutomapName(const QString& name)
{
    return completedName(name, u".csv"_s);
}

bool CProjectFiles::IsAsciiOnly(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
}

QString CProjectFiles::located(const QString& path, Form form) const
{
    if (form == Form::Name || path.isEmpty())
        return fileNameOf(path);
    return resolvePath(QDir(m_folder).absoluteFilePath(withForwardSlashes(path)));
}
