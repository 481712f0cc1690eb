#include "model/dialogs/project/CNewProjEngine.h"

#include "coord/dialogs/CGeoSelectDlg.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/engine/GeoidModel.h"
#include "model/dialogs/project/CPageProjJob.h"
#include "model/dialogs/project/CPageSettingsMisc.h"
#include "model/dialogs/project/CProjFilesDlg.h"
#include "model/dialogs/project/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Characters that cannot stand in a folder name on every system, in the order the message lists them.
constexpr char16_t kRefused[] = u"?',*/|\\.:;\"<>";

/// The staking tolerance that a project starts with, in its own unit: 0.03 m, or 0.10 ft.
constexpr double kMetricTolerance = 0.03;
constexpr double kFeetTolerance = 0.1;

/// A staking tolerance that is still the round one of another unit becomes the round one of the new
/// project's: a feet project does not stake to 0.098 ft. One chosen otherwise is kept.
void roundTolerance(UnitLength length)
{
    double& tolerance = ProgramSettings::instance().staking.tolerance;
    const auto feetInMetres = [](UnitLength unit) {
        return SurveyUnits::convert(kFeetTolerance, unit, UnitLength::Metre);
    };
    const std::array defaults{kMetricTolerance, feetInMetres(UnitLength::Foot),
                              feetInMetres(UnitLength::UsFoot)};
    if (std::ranges::none_of(defaults, [&](double metres) { return std::abs(tolerance - metres) < 1e-9; }))
        return;
    const UnitLength base = SurveyUnits::GetUnitLenBase(length);
    tolerance = base == UnitLength::Metre ? kMetricTolerance : feetInMetres(base);
}

const QString kAutomapEnding = u"_automap.csv"_s;

/// The name of a journal without its ending, plain or enciphered.
QString withoutRawEnding(QString name)
{
    return name.remove(u".raw"_s, Qt::CaseInsensitive).remove(u".rae"_s, Qt::CaseInsensitive);
}

} // namespace

Status CNewProjEngine::Prepare(const QString& folder)
{
    if (!folderExists(folder))
        return Status::failure(CLoadStr(Text::NewProjectFolderMissing) + u' ' + folder + u'.');
    units = GetUtility().defaults;
    const ProgramSettings& settings = ProgramSettings::instance();
    coordSysList = settings.coordSysList;
    coordSys = CGeoSelectDlg::defaultSelection();
    if (const TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        job = const_cast<TraverseCtrlBase*>(traverse)->GetTscStat().job;
    files.InitProjectFiles();
    files.SetUseTemplateFlag(true);
    files.SetAutomapTemplateFile(CTYBaseApp::instance().GetDefaultAutomapFile());
    files.SetRawEncrypt(settings.defaultRawEncrypt == RawEncrypt::Enciphered ? RawEncrypt::Enciphered
                                                                             : RawEncrypt::NoJournalYet);
    dataFolder = folder;
    return Status::ok();
}

std::optional<QString> CNewProjEngine::ValidateProjectName(const QString& name) const
{
    if (name.isEmpty())
        return CLoadStr(Text::ProjectNameEmpty);
    if (!CProjectFiles::IsAsciiOnly(name))
        return CLoadStr(Text::ProjectNameNotAscii);
    // The message lists every character a name may not hold, so that the next try can avoid them all.
    const QStringView refused(kRefused);
    if (std::ranges::any_of(refused, [&name](QChar c) { return name.contains(c); })) {
        QString list;
        for (const QChar c : refused)
            list += c + u' ';
        return CLoadStr(Text::ProjectNameBadCharacters) + list;
    }
    if (name.endsWith(u' '))
        return CLoadStr(Text::ProjectNameEndsInBlank);
    if (dataFolder.isEmpty())
        return QString();
    // Names of projects and files match in any letter case, so "SITE4" would be taken for an existing
    // "Site4".
    if (const QString path = dataFolder + name; fileExists(path) || folderExists(path))
        return CLoadStr(Text::ProjectNameTaken).arg(name);
    return std::nullopt;
}

void CNewProjEngine::SetProjectName(const QString& name)
{
    // The files page leaves every name it showed in the record. Those that are still the project's own
    // follow a new name; a name chosen for a file, and a copied journal's, stay.
    using enum CProjectFiles::Form;
    if (const QString before = GetProjectName(); !before.isEmpty() && before != name) {
        if (!files.IsCopyRawFile() &&
            withoutRawEnding(files.GetRawFile(Name)).compare(before, Qt::CaseInsensitive) == 0)
            files.SetRawFile({});
        if (files.GetAutomapFile(Name).compare(before + kAutomapEnding, Qt::CaseInsensitive) == 0)
            files.SetAutomapFile({});
    }
    files.SetProjectFile(name.isEmpty() ? QString() : dataFolder + name);
}

void CNewProjEngine::CheckAutomapTemplate()
{
    if (!files.GetUseTemplateFlag())
        return;
    const QString library = files.GetAutomapTemplateFile(CProjectFiles::Form::Full);
    if (!library.isEmpty() && fileExists(library))
        return;
    const QString question = CLoadStr(Text::TemplateMissing) +
                             CTYBaseApp::instance().GetDefaultAutomapFile() + u"\n\n"_s +
                             CLoadStr(Text::TemplateMissingChoose);
    if (Prompt::yesNo(Text::TemplateMissingTitle, question))
        RunFilesPage();
}

namespace {

/// The name of the unit that the grid of the system `name` counts in, when it is not the length unit
/// `length`; nothing for a system that is not projected or that counts in that unit.
std::optional<QString> gridUnitApart(const QString& name, UnitLength length)
{
    const CGeoCoordSys system(name);
    if (!system.Exists() || !system.isProjected())
        return std::nullopt;
    const double gridUnit = system.axes().unitSize;
    const UnitLength base = SurveyUnits::GetUnitLenBase(length);
    constexpr double kSameUnit = 1e-9;
    if (std::abs(SurveyUnits::convert(1.0, base, UnitLength::Metre) - gridUnit) < kSameUnit)
        return std::nullopt;
    for (const auto& [unit, word] : {std::pair{UnitLength::Metre, Text::SummaryGridMetres},
                                     {UnitLength::Foot, Text::SummaryGridFeet},
                                     {UnitLength::UsFoot, Text::SummaryGridUsFeet}})
        if (std::abs(SurveyUnits::convert(1.0, unit, UnitLength::Metre) - gridUnit) < kSameUnit)
            return CLoadStr(word);
    return system.axes().unitName;
}

} // namespace

QString CNewProjEngine::BuildSummary() const
{
    using enum CProjectFiles::Form;
    QString text;
    switch (SurveyUnits::GetUnitLenBase(units.length)) {
    case UnitLength::Foot: text += CLoadStr(Text::SummaryFeet); break;
    case UnitLength::UsFoot: text += CLoadStr(Text::SummaryUsFeet); break;
    default: text += CLoadStr(Text::SummaryMetres); break;
    }
    text += CLoadStr(Text::SummaryScale).arg(units.scaleFactor, 0, 'f', 6);
    switch (SurveyUnits::GetUnitAngBase(units.angle)) {
    case UnitAngle::Gon: text += CLoadStr(Text::SummaryGons); break;
    case UnitAngle::Radian: text += CLoadStr(Text::SummaryRadians); break;
    default: text += CLoadStr(Text::SummaryDegrees); break;
    }
    switch (units.direction) {
    case DirectionFormat::SouthAzimuth: text += CLoadStr(Text::SummarySouthAzimuth); break;
    case DirectionFormat::Bearing: text += CLoadStr(Text::SummaryBearing); break;
    default: text += CLoadStr(Text::SummaryNorthAzimuth); break;
    }
    text += CLoadStr(Text::SummaryCoordSys).arg(coordSys.name);
    // The system comes from the last project, the units from the defaults: where they differ, say so.
    if (const std::optional<QString> gridUnit = gridUnitApart(coordSys.name, units.length))
        text += CLoadStr(Text::SummaryGridUnit).arg(coordSys.name, *gridUnit);
    text += CLoadStr(Text::SummaryGeoid).arg(FormatGeoidLabel(coordSys.geoid));

    const QString project = GetProjectName();
    // A copied journal keeps its own name.
    const QString raw =
        files.IsCopyRawFile() ? QFileInfo(files.GetCopyRawFile()).fileName() : files.GetRawFile(Name);
    if (!raw.isEmpty() && withoutRawEnding(raw).compare(project, Qt::CaseInsensitive) != 0)
        text += CLoadStr(Text::SummaryRawFile).arg(raw);
    const bool enciphered = files.GetRawEncrypt() == RawEncrypt::Enciphered;
    text += CLoadStr(Text::SummaryEncryption)
                .arg(CLoadStr(enciphered ? Text::SummaryEnciphered : Text::SummaryPlain));
    if (files.IsCopyRawFile())
        text += CLoadStr(Text::SummaryCopyRaw).arg(QFileInfo(files.GetCopyRawFile()).fileName());
    const QString automap = files.GetAutomapFile(Name);
    if (!automap.isEmpty() && automap.compare(project + kAutomapEnding, Qt::CaseInsensitive) != 0)
        text += CLoadStr(Text::SummaryAutomap).arg(automap);
    if (files.GetUseTemplateFlag())
        text += CLoadStr(Text::SummaryTemplate).arg(QFileInfo(files.GetAutomapTemplateFile(Full)).fileName());
    if (const QString features = files.GetFeatureFile(Name); !features.isEmpty())
        text += CLoadStr(Text::SummaryFeatures).arg(features);
    return text;
}

bool CNewProjEngine::RunUnitsPage()
{
    CPageSettingsMisc page(units, true);
    if (!page.confirmed())
        return false;
    units = page.units();
    return true;
}

bool CNewProjEngine::RunCoordSysPage()
{
    CGeoSelectDlg page(coordSys);
    if (!page.confirmed())
        return false;
    coordSys = page.GetSelection();
    return true;
}

bool CNewProjEngine::RunFilesPage()
{
    CProjFilesDlg page;
    page.LoadFrom(files, true);
    if (!page.confirmed())
        return false;
    page.ApplyTo(files);
    return true;
}

bool CNewProjEngine::RunJobPage()
{
    CPageProjJob page;
    page.LoadFrom(job);
    if (!page.confirmed())
        return false;
    page.SaveTo(job);
    return true;
}

void CNewProjEngine::ApplyToNewProject() const
{
    CPageSettingsMisc(units, true).ApplyToApp();
    roundTolerance(units.length);
}

void CNewProjEngine::ApplyJobInfo() const
{
    JobInfo& current = TraverseCtrlBase::instance().GetTscStat().job;
    current = {};
    // The notes go to the new project's journal, which is open by now.
    if (JournalBase* journal = JournalBase::find()) {
        CPageProjJob page;
        page.LoadFrom(job);
        page.WriteJobRecords(current, *journal);
    }
    current = job;
}

void CNewProjEngine::ApplyCoordSys() const
{
    CGeoSelectDlg::ApplySelection(coordSys);
}
