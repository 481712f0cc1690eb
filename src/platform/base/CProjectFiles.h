#pragma once

#include "platform/base/Status.h"

#include <QString>

/// Whether a project's journal is enciphered. The numbers are stored in the INI files.
enum class RawEncrypt {
    Unknown = 0,
    NoJournalYet = 1, ///< plain
    Enciphered = 2,
    Plain = 3,
};

/// The names of a project's files. A project is a folder, and its files are named after that folder.
///
/// The journal and the automap file always lie in the project folder: of a path given for them only the
/// file name counts. Paths come back as the disk spells them.
class CProjectFiles {
public:
    enum class Form { Name, Full };

    /// Back to "no project".
    void InitProjectFiles() { *this = {}; }
    /// Names the project by its folder; an empty path names none.
    void SetProjectFile(const QString& folder);
    /// The project's name, or its folder with a closing "/". Empty without a project.
    QString GetProjectFile(Form form) const;
    QString projectName() const { return GetProjectFile(Form::Name); }
    QString projectFolder() const { return GetProjectFile(Form::Full); }
    /// The folder that holds the project folder, with a closing "/".
    QString GetDataPath() const;
    /// The project file with this ending: ".dbf", "_figures.dbf", ".ini".
    QString MakePathName(const QString& ending) const;
    Status CreateProjectDirectory() const;

    void SetRawFile(const QString& path);
    bool IsRawAssigned() const { return !m_rawName.isEmpty(); }
    /// Unless one was assigned, the project's name with ".raw" or ".rae".
    QString GetRawFile(Form form) const;
    void SetRawEncrypt(RawEncrypt value) { m_rawEncrypt = value; }
    RawEncrypt GetRawEncrypt() const { return m_rawEncrypt; }

    /// A journal from elsewhere that the project starts with; empty for none.
    void SetCopyRawFile(const QString& path) { m_copyRawFile = path; }
    const QString& GetCopyRawFile() const { return m_copyRawFile; }
    bool IsCopyRawFile() const { return !m_copyRawFile.isEmpty(); }
    /// Whether points are computed from the copied journal, and whether they replace existing ones.
    void SetRawCalculate(bool on) { m_rawCalculate = on; }
    bool GetRawCalculate() const { return m_rawCalculate; }
    void SetRawOverwrite(bool on) { m_rawOverwrite = on; }
    bool GetRawOverwrite() const { return m_rawOverwrite; }

    void SetAutomapFile(const QString& path);
    /// Unless one was assigned, the project's name with "_automap.csv".
    QString GetAutomapFile(Form form) const;
    /// The code library that is copied over the automap file when the template flag is set.
    void SetAutomapTemplateFile(const QString& path) { m_automapTemplate = path; }
    QString GetAutomapTemplateFile(Form form) const;
    void SetUseTemplateFlag(bool on) { m_useTemplate = on; }
    bool GetUseTemplateFlag() const { return m_useTemplate; }

    /// The GIS feature library; empty for none. A relative path starts in the project folder.
    void SetFeatureFile(const QString& path) { m_featureFile = path; }
    QString GetFeatureFile(Form form) const;

    /// The typed name with its extension completed, or why it cannot be used.
    static Result<QString> MakeValidRawfileName(const QString& name, bool enciphered);
    static Result<QString> MakeValidAutomapName(const QString& name);
    static bool IsAsciiOnly(QStringView text);

private:
    QString located(const QString& path, Form form) const;

    QString m_folder;
    QString m_rawName;
    RawEncrypt m_rawEncrypt = RawEncrypt::NoJournalYet;
    QString m_copyRawFile;
    bool m_rawCalculate = false;
    bool m_rawOverwrite = false;
    QString m_automapName;
    QString m_automapTemplate;
    bool m_useTemplate = false;
    QString m_featureFile;
};
