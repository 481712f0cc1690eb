/*
 * Reads and writes the INI file of a project: its file names, job data, units, map grid and
 * layers. Values and layers are read by separate functions but written together into a new file.
 * The writer also needs the previous file, from which it takes over the groups it does not write
 * itself. Older key names are still understood on reading, while writing uses only the current
 * ones.
 */
#include "app/settings/ProjectIni.h"

#include "app/settings/UnitKeys.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/Product.h"
#include "services/TscStat.h"

namespace {

const QString kVersion = u"VERSION"_s;
const QString kFiles = u"FILES"_s;
const QString kSettings = u"SETTINGS"_s;
const QString kLayers = u"LAYERS"_s;

constexpr int kMostLayers = 100;

struct FileNames {
    QString automap;
    QString featureList;
    QString raw;
    // Unknown is not among the values accepted from the file, so finding it after a read means
    // that the key was missing or unusable.
    RawEncrypt encrypt = RawEncrypt::Unknown;
};

IniGroup filesGroup(FileNames& names)
{
    return {kFiles,
            {
                IniKey::constant("ProjectType", u"TY2004"_s),
                {"FCF", names.automap},
                {"FEATURELIST", names.featureList},
                {"RAW", names.raw},
                {"RAWEncrypt",
                 names.encrypt,
                 {RawEncrypt::NoJournalYet, RawEncrypt::Enciphered, RawEncrypt::Plain}},
            }};
}

IniGroup jobGroup(JobInfo& job)
{
    return {u"JOB"_s,
            {
                {"CrewMembers", job.crewMembers},
                {"InstrumentName", job.instrumentName},
                {"InstrumentSN", job.instrumentSerial},
                {"Temperature", job.temperature},
                {"Pressure", job.pressure},
                {"PPM", job.ppm},
                {"Note1", job.note1},
                {"Note2", job.note2},
            }};
}

// Shares the SETTINGS group with gridKeys. The two are separate because units are written for
// every project, but the grid only once it has an origin.
IniGroup unitKeys(UnitSettings& units)
{
    return {kSettings,
            {
                lengthUnitKey("LengthUnit", units.length),
                {"LengthPrec", units.lengthPrecision},
                angleUnitKey("AngleUnit", units.angle),
                {"AnglePrec", units.anglePrecision},
            }};
}

IniGroup gridKeys(MapGridSettings& grid)
{
    return {kSettings,
            {
                {"GridHorzOriginX", grid.originX},
                {"GridHorzOriginY", grid.originY},
                {"GridHorzOriginZ", grid.originZ},
                {"GridHorzLengthX", grid.lengthX},
                {"GridHorzLengthY", grid.lengthY},
                {"GridHorzIntervalX", grid.intervalX},
                {"GridHorzIntervalY", grid.intervalY},
            }};
}

QString fileKey(int index)
{
    return QString::asprintf("File%02d", index);
}

QString confKey(int index)
{
    return QString::asprintf("Conf%02d", index);
}

void readFileNames(const IniFile& ini, CProjectFiles& files)
{
    FileNames names;
    filesGroup(names).read(ini);
    // Before the files had a version, FCF named a code file of another format.
    if (!ini.text(kVersion, u"VersionNumber"_s).isEmpty())
        files.SetAutomapFile(names.automap);
    files.SetFeatureFile(names.featureList);
    // The raw file has to be set before IsRawAssigned is asked. Without a raw file the stored
    // encryption is ignored; with one, a missing encryption value counts as plain.
    files.SetRawFile(names.raw);
    if (!files.IsRawAssigned())
        files.SetRawEncrypt(RawEncrypt::NoJournalYet);
    else
        files.SetRawEncrypt(names.encrypt == RawEncrypt::Unknown ? RawEncrypt::Plain : names.encrypt);
}

// Runs before the unit keys are read, so a valid LengthUnit replaces what is found here. A missing
// or unlisted name keeps the present unit.
void readLegacyUnit(const IniFile& ini, UnitLength& unit)
{
    static const QHash<QString, UnitLength> kUnits{
        {u"METERS"_s, UnitLength::Metre}, {u"FEET"_s, UnitLength::Foot}, {u"USFEET"_s, UnitLength::UsFoot}};
    unit = kUnits.value(ini.text(kFiles, u"Units"_s), unit);
}

// Works by whole groups: one that the new file already has gets no old keys added. LAYERS is
// excluded by name because a project without layers writes no such group, and copying the old one
// would bring removed layers back.
void copyOtherGroups(const IniFile& from, IniFile& to)
{
    for (const QString& group : from.groups()) {
        if (to.hasGroup(group) || group.compare(kLayers, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& key : from.keys(group))
            to.setText(group, key, from.text(group, key));
    }
}

} // namespace

void readProjectIni(const IniFile& ini, const ProjectValues& values)
{
    readFileNames(ini, values.files);
    readLegacyUnit(ini, values.units.length);
    for (const IniGroup& group : {jobGroup(values.job), unitKeys(values.units), gridKeys(values.grid)})
        group.read(ini);
    validatePrecisions(values.units);
}

std::vector<ProjectLayer> readProjectLayers(const IniFile& ini)
{
    // LXML is preferred, and LandXML is consulted only if it is empty. These two single-file keys
    // come first in the list and have no configuration.
    const QString landXml = ini.text(kFiles, u"LXML"_s);
    std::vector<ProjectLayer> layers{{landXml.isEmpty() ? ini.text(kFiles, u"LandXML"_s) : landXml},
                                     {ini.text(kFiles, u"DXF"_s)}};
    for (int index = 0; index < kMostLayers; ++index)
        layers.push_back({ini.text(kLayers, fileKey(index)), ini.text(kLayers, confKey(index))});
    // Unused numbers yield layers without a file. If only File00 and File05 exist, two layers
    // remain, and the next write numbers them 00 and 01.
    std::erase_if(layers, [](const ProjectLayer& layer) { return layer.file.isEmpty(); });
    return layers;
}

IniFile writeProjectIni(const ProjectValues& values, const std::vector<ProjectLayer>& layers,
                        const IniFile& previous)
{
    using Form = CProjectFiles::Form;
    FileNames names{.automap = values.files.GetAutomapFile(Form::Name),
                    .featureList = values.files.GetFeatureFile(Form::Full),
                    .raw = values.files.GetRawFile(Form::Name),
                    .encrypt = values.files.GetRawEncrypt()};
    IniFile ini;
    ini.setText(kVersion, u"VersionNumber"_s, GetVersionText());
    for (const IniGroup& group : {filesGroup(names), jobGroup(values.job), unitKeys(values.units)})
        group.write(ini);
    // Without an origin the grid keys are left out. Old ones do not return through copyOtherGroups
    // either, since the unit keys have already created SETTINGS.
    if (defined(values.grid.originX))
        gridKeys(values.grid).write(ini);
    for (int index = 0; const ProjectLayer& layer : layers) {
        ini.setText(kLayers, fileKey(index), layer.file);
        // The index moves on only here, so that file and configuration of a layer share one
        // number.
        ini.setText(kLayers, confKey(index++), layer.conf);
    }
    // Must come last, because it decides by the groups already present what is still to be copied.
    copyOtherGroups(previous, ini);
    return ini;
}
