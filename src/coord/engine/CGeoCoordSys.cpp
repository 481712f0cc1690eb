/*
 * Describes a coordinate system with the PROJ library and finds the way to it from WGS84. A name
 * becomes an EPSG code or a user definition, and define() makes two objects of it: m_system, which
 * keeps a transformation bound to the definition and serves for operations and WKT, and m_base,
 * the bare system that names, axes and parameters are read from. A definition that cannot be used
 * leaves both empty. operationFromWgs84() chooses the operation, and the datum texts and
 * parameters are drawn from that one choice.
 */
#include "coord/engine/CGeoCoordSys.h"

#include "coord/engine/CGeocsCollection.h"
#include "coord/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"

#include <QMap>

#include <proj.h>
#include <proj_experimental.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kWgs84Code = 4326;
// In capitals, as codeOfName() compares it with a name turned to upper case.
const QString kEpsgPrefix = u"EPSG:"_s;

/// The systems that have names of their own, by EPSG code.
const QMap<int, QString>& namedSystems()
{
    struct Zones {
        QString pattern;
        int firstZone;
        int lastZone;
        int firstCode;
    };
    static const QMap<int, QString> names = [] {
        // A code is firstCode + zone - firstZone: UTM84-32N is 32601 + 32 - 1 = 32632. UTM83 takes
        // three entries because its codes do not run on from zone 23 to 24 or from 24 to 59.
        const Zones families[] = {{u"UTM84-%1N"_s, 1, 60, 32601},
                                  {u"UTM84-%1S"_s, 1, 60, 32701},
                                  {u"UTM83-%1"_s, 1, 23, 26901},
                                  {u"UTM83-%1"_s, 24, 24, 9712},
                                  {u"UTM83-%1"_s, 59, 60, 3372}};
        QMap<int, QString> map{{kWgs84Code, kWgs84SystemName}};
        for (const Zones& family : families) {
            for (int zone = family.firstZone; zone <= family.lastZone; ++zone)
                map.insert(family.firstCode + zone - family.firstZone, family.pattern.arg(zone));
        }
        return map;
    }();
    return names;
}

bool isOfType(const Proj::Object& object, PJ_TYPE type)
{
    return object && proj_get_type(object.get()) == type;
}

/// The ways from WGS84 to `target`, the best first.
std::vector<Proj::Object> operationsTo(const Proj::Object& target)
{
    PJ_CONTEXT* context = Proj::context();
    const std::unique_ptr<PJ_OPERATION_FACTORY_CONTEXT, decltype(&proj_operation_factory_context_destroy)>
        factory(proj_create_operation_factory_context(context, nullptr),
                proj_operation_factory_context_destroy);
    // The default would demand that an operation covers the whole area of interest; this also
    // admits those that cover a part of it.
    proj_operation_factory_context_set_spatial_criterion(context, factory.get(),
                                                         PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    // Operations with a missing grid stay in the list, behind the usable ones, so that
    // missingGridOf() can name the file.
    proj_operation_factory_context_set_grid_availability_use(context, factory.get(),
                                                             PROJ_GRID_AVAILABILITY_USED_FOR_SORTING);

    const Proj::Object wgs84 = Proj::create(kEpsgPrefix + QString::number(kWgs84Code));
    const std::unique_ptr<PJ_OBJ_LIST, decltype(&proj_list_destroy)> list(
        proj_create_operations(context, wgs84.get(), target.get(), factory.get()), proj_list_destroy);
    std::vector<Proj::Object> operations;
    for (int i = 0; list && i < proj_list_get_count(list.get()); ++i) {
        if (Proj::Object operation = Proj::own(proj_list_get(context, list.get(), i)))
            operations.push_back(std::move(operation));
    }
    return operations;
}

/// Whether the operation ignores a difference of datums for want of parameters.
bool isGuess(const Proj::Object& operation)
{
    return proj_coordoperation_has_ballpark_transformation(Proj::context(), operation.get());
}

QString missingGridOf(const Proj::Object& operation)
{
    for (int i = 0; i < proj_coordoperation_get_grid_used_count(Proj::context(), operation.get()); ++i) {
        const char* name = nullptr;
        int available = 0;
        proj_coordoperation_get_grid_used(Proj::context(), operation.get(), i, &name, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, &available);
        if (!available)
            return QString::fromUtf8(name);
    }
    return {};
}

// An operation to a projected system can chain a datum transformation and the map projection. Only
// steps of the type transformation are kept, so UTM on WGS84 itself gives an empty list, which
// datumTransformation() reads as no shift needed.
std::vector<Proj::Object> datumStepsOf(const Proj::Object& operation)
{
    std::vector<Proj::Object> steps;
    if (isOfType(operation, PJ_TYPE_CONCATENATED_OPERATION)) {
        for (int i = 0; i < proj_concatoperation_get_step_count(Proj::context(), operation.get()); ++i)
            steps.push_back(Proj::own(proj_concatoperation_get_step(Proj::context(), operation.get(), i)));
    } else {
        steps.push_back(operation);
    }
    std::erase_if(steps, [](const Proj::Object& step) { return !isOfType(step, PJ_TYPE_TRANSFORMATION); });
    return steps;
}

QList<CGeocsField> parametersOf(const Proj::Object& operation)
{
    QList<CGeocsField> fields;
    for (int i = 0; operation && i < proj_coordoperation_get_param_count(Proj::context(), operation.get());
         ++i) {
        const char *label = nullptr, *fileName = nullptr, *unit = nullptr;
        double value = 0;
        proj_coordoperation_get_param(Proj::context(), operation.get(), i, &label, nullptr, nullptr, &value,
                                      &fileName, nullptr, &unit, nullptr, nullptr, nullptr);
        // A parameter with a file name is a grid, which has no number to show.
        if (!fileName)
            fields.append({QString::fromUtf8(label), value, QString::fromUtf8(unit)});
    }
    return fields;
}

} // namespace

QString CGeocsField::FormatValue() const
{
    // Nine decimals hide the noise of binary fractions: 0.30000000000000004 becomes 0.3.
    constexpr double kShownSteps = 1e9;
    const QString number = formatExact(std::round(value * kShownSteps) / kShownSteps);
    // PROJ calls the unit of a pure ratio such as a scale factor "unity"; it is not shown.
    return unit.isEmpty() || unit == u"unity" ? number : number + u' ' + unit;
}

CGeoCoordSys::CGeoCoordSys(const QString& name) : m_name(name)
{
    // A name with a code wins over a user system of the same name. A name found in neither place
    // leaves the system undefined.
    if (const int code = codeOfName(name)) {
        define(kEpsgPrefix + QString::number(code));
    } else if (const std::optional<UserCoordSys> user = CGeocsCollection::findUserSystem(name)) {
        // Set before define(), which puts PROJ's name only into an empty description.
        m_description = user->description;
        define(user->definition);
    }
}

CGeoCoordSys::CGeoCoordSys(QString name, QString description, const QString& definition)
    : m_name(std::move(name)), m_description(std::move(description))
{
    define(definition);
}

// 32632 gives UTM84-32N, while a code without a name of its own, such as 2056, gives EPSG:2056.
QString CGeoCoordSys::nameOfCode(int code)
{
    return namedSystems().value(code, kEpsgPrefix + QString::number(code));
}

int CGeoCoordSys::codeOfName(const QString& name)
{
    const QString key = name.toUpper();
    // 0 stands for no code: "epsg:32632" and "utm84-32n" both give 32632, an unknown name gives 0.
    return key.startsWith(kEpsgPrefix) ? parseInt(key.sliced(kEpsgPrefix.size())).value_or(0)
                                       : namedSystems().key(key, 0);
}

QString CGeoCoordSys::group() const
{
    return codeOfName(m_name) != 0 ? u"EPSG"_s : u"USER"_s;
}

bool CGeoCoordSys::isProjected() const
{
    return isOfType(m_base, PJ_TYPE_PROJECTED_CRS);
}

QString CGeoCoordSys::datumName() const
{
    // The forced call also gives a datum where the system is defined on an ensemble, as WGS84 is;
    // the plain one would give null there.
    return Exists() ? Proj::nameOf(Proj::own(proj_crs_get_datum_forced(Proj::context(), m_base.get())))
                    : QString();
}

std::optional<CGeoCoordSys::LinearUnit> CGeoCoordSys::linearUnitOf(UnitLength unit)
{
    switch (unit) {
    case UnitLength::Project:
    case UnitLength::Metre: return LinearUnit{};
    case UnitLength::Foot:
    // The last item is the EPSG code of the unit, which wkt() passes on to PROJ. Feet with inches
    // are the same unit as feet, so both cases share one entry.
    case UnitLength::FootInch: return LinearUnit{"foot", 0.3048, "9002"};
    case UnitLength::UsFoot:
    case UnitLength::UsFootInch: return LinearUnit{"US survey foot", 1200.0 / 3937, "9003"};
    case UnitLength::Millimetre: return LinearUnit{"millimetre", 0.001, "1025"};
    case UnitLength::Centimetre: return LinearUnit{"centimetre", 0.01, "1033"};
    case UnitLength::Inch: break;
    }
    return std::nullopt;
}

QString CGeoCoordSys::esriWkt(std::optional<LinearUnit> gridUnit) const
{
    return wkt(PJ_WKT1_ESRI, gridUnit);
}

QString CGeoCoordSys::ogcWkt(std::optional<LinearUnit> gridUnit) const
{
    return wkt(PJ_WKT1_GDAL, gridUnit);
}

bool CGeoCoordSys::countsIn(const LinearUnit& unit) const
{
    // The margin is relative and small enough to keep the two feet apart, which differ by 2 parts
    // in a million: 0.3048 and 0.3048006 m.
    return std::abs(axes().unitSize - unit.metres) <= 1e-12 * unit.metres;
}

QString CGeoCoordSys::wkt(int type, std::optional<LinearUnit> gridUnit) const
{
    if (!Exists())
        return {};
    Proj::Object inUnit;
    // inUnit stays empty when no other unit is needed, and for a geographic system, which counts
    // in angles; the text is then made from m_system as it is.
    if (gridUnit && isProjected() && !countsIn(*gridUnit))
        inUnit = Proj::own(proj_crs_alter_cs_linear_unit(Proj::context(), m_system.get(), gridUnit->name,
                                                         gridUnit->metres, "EPSG", gridUnit->code));
    const char* const options[] = {"MULTILINE=NO", nullptr};
    // The text belongs to the PROJ object, so it is copied into a QString while that object is
    // alive.
    const char* text = proj_as_wkt(Proj::context(), inUnit ? inUnit.get() : m_system.get(),
                                   static_cast<PJ_WKT_TYPE>(type), options);
    return text ? QString::fromUtf8(text) : QString();
}

QString CGeoCoordSys::ellipsoidName() const
{
    return Proj::nameOf(ellipsoid());
}

QString CGeoCoordSys::projectionName() const
{
    const char* method = nullptr;
    if (const Proj::Object conversion = projection())
        proj_coordoperation_get_method_info(Proj::context(), conversion.get(), &method, nullptr, nullptr);
    return QString::fromUtf8(method);
}

QString CGeoCoordSys::areaOfUse() const
{
    const char* area = nullptr;
    if (Exists())
        proj_get_area_of_use(Proj::context(), m_base.get(), nullptr, nullptr, nullptr, nullptr, &area);
    return QString::fromUtf8(area);
}

CGeoCoordSys::Axes CGeoCoordSys::axes() const
{
    if (!Exists())
        return {};
    const Proj::Object system = Proj::own(proj_crs_get_coordinate_system(Proj::context(), m_base.get()));
    const char *axis = nullptr, *direction = nullptr, *unit = nullptr;
    double size = 1;
    proj_cs_get_axis_info(Proj::context(), system.get(), 0, &axis, nullptr, &direction, &size, &unit, nullptr,
                          nullptr);
    // In a polar system both axes point north or south: there only the name tells them apart.
    const bool alongMeridian = qstrcmp(direction, "north") == 0 || qstrcmp(direction, "south") == 0;
    // A polar system whose first axis is called Easting but points south is thus not taken as
    // north first. PROJ gives the size of an angular unit in radians, so a degree comes out as 1.
    return {.northFirst = alongMeridian && qstricmp(axis, "easting") != 0,
            .unitSize = isProjected() ? size : toDegrees(size),
            .unitName = QString::fromUtf8(unit)};
}

Result<Proj::Object> CGeoCoordSys::operationFromWgs84() const
{
    if (!Exists())
        return Status::failure(CLoadStr(Text::CoordSysUnknown).arg(m_name));

    const std::vector<Proj::Object> operations = operationsTo(m_system);
    // Where a real transformation is known, going without it would be wrong by the whole datum shift.
    const bool onlyGuesses = std::ranges::all_of(operations, isGuess);
    QString missingGrid;
    for (const Proj::Object& operation : operations) {
        // A guess is passed over even if the better operations lack a grid: the result is then a
        // failure that names the grid, not a position off by the datum shift.
        if (isGuess(operation) && !onlyGuesses)
            continue;
        if (proj_coordoperation_is_instantiable(Proj::context(), operation.get()))
            return operation;
        // The first one found is kept, as it belongs to the best operation that lacks a grid.
        if (missingGrid.isEmpty())
            missingGrid = missingGridOf(operation);
    }
    return Status::failure(missingGrid.isEmpty()
                               ? CLoadStr(Text::CoordSysUnusable).arg(m_name)
                               : CLoadStr(Text::CoordSysNeedsGrid).arg(m_name, missingGrid, mappingFolder()));
}

Result<CGeoCoordSys::DatumTransformation> CGeoCoordSys::datumTransformation() const
{
    const Result<Proj::Object> operation = operationFromWgs84();
    if (!operation)
        return operation.status();
    if (isGuess(*operation))
        return DatumTransformation{.name = CLoadStr(Text::NoDatumShiftKnown), .known = false};

    QStringList names;
    for (const Proj::Object& step : datumStepsOf(*operation))
        names.append(Proj::nameOf(step));
    // No transformation step at all means that no datum shift takes place, so the accuracy is
    // given as 0 and not as unknown.
    if (names.isEmpty())
        return DatumTransformation{CLoadStr(Text::NoDatumShiftNeeded), 0.0};
    const double accuracy = proj_coordoperation_get_accuracy(Proj::context(), operation->get());
    // PROJ gives a negative accuracy for unknown.
    return DatumTransformation{names.join(u" + "), accuracy >= 0 ? std::optional(accuracy) : std::nullopt};
}

QList<CGeocsField> CGeoCoordSys::ListDatumParams() const
{
    QList<CGeocsField> fields;
    // On failure the list stays empty; the reason comes from datumTransformation().
    if (const Result<Proj::Object> operation = operationFromWgs84()) {
        for (const Proj::Object& step : datumStepsOf(*operation))
            fields += parametersOf(step);
    }
    return fields;
}

QList<CGeocsField> CGeoCoordSys::ListProjectionParams() const
{
    return parametersOf(projection());
}

QList<CGeocsField> CGeoCoordSys::ListEllipsoidParams() const
{
    const Proj::Object shape = ellipsoid();
    double major = 0, minor = 0, inverseFlattening = 0;
    if (!shape || !proj_ellipsoid_get_parameters(Proj::context(), shape.get(), &major, &minor, nullptr,
                                                 &inverseFlattening))
        return {};
    return {{CLoadStr(Text::SemiMajorAxis), major, u"metre"_s},
            {CLoadStr(Text::SemiMinorAxis), minor, u"metre"_s},
            {CLoadStr(Text::InverseFlattening), inverseFlattening}};
}

void CGeoCoordSys::define(const QString& definition)
{
    // Without +type=crs PROJ reads such a string as an operation, not a system: "+proj=utm
    // +zone=32" becomes "+proj=utm +zone=32 +type=crs".
    const bool projString = definition.startsWith(u'+') && !definition.contains(u"type=crs");
    m_system = Proj::create(projString ? definition + u" +type=crs"_s : definition);
    if (isOfType(m_system, PJ_TYPE_COMPOUND_CRS)) // heights are the geoid's business
        m_system = Proj::own(proj_crs_get_sub_crs(Proj::context(), m_system.get(), 0));
    // A bound system carries its own transformation to WGS84, for instance from +towgs84. m_system
    // keeps it for operationFromWgs84(); m_base is the system inside.
    m_base = isOfType(m_system, PJ_TYPE_BOUND_CRS)
                 ? Proj::own(proj_get_source_crs(Proj::context(), m_system.get()))
                 : m_system;
    // Only projected and two-dimensional geographic systems are accepted. isProjected() looks at
    // m_base, so this test has to follow its assignment.
    if (!isProjected() && !isOfType(m_base, PJ_TYPE_GEOGRAPHIC_2D_CRS))
        m_base = m_system = nullptr;
    if (m_description.isEmpty())
        m_description = Proj::nameOf(m_base);
}

Proj::Object CGeoCoordSys::ellipsoid() const
{
    return Exists() ? Proj::own(proj_get_ellipsoid(Proj::context(), m_base.get())) : nullptr;
}

Proj::Object CGeoCoordSys::projection() const
{
    return isProjected() ? Proj::own(proj_crs_get_coordoperation(Proj::context(), m_base.get())) : nullptr;
}
