/*
 * Writes a header about the project and then one block for each averaged point whose set the
 * averaging manager finds. A block computes the mean, sets the standard deviations beside it, and
 * lists the observations with their differences from it, the used ones before the unused. Lengths
 * are printed in the project's unit and precision, and an undefined value becomes an empty text.
 * The project's axis order decides whether north or east comes first, and the summary, the
 * differences and the precision figures must all follow it. Column widths are measured before the
 * lines are put together.
 */
#include "exchange/reports/CPntAverageReport.h"

#include "coord/CGPSPosition.h"
#include "coord/engine/GeoidModel.h"
#include "exchange/reports/texts.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/averaging/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "services/PointStoreBase.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"
#include "ui/units/UnitChoices.h"

#include <cmath>

namespace {

QString pad(const QString& text, int width)
{
    return CExportReportBase::PadRight(text, u" "_s, width);
}

int longest(const QStringList& texts)
{
    qsizetype width = 0;
    for (const QString& text : texts)
        width = std::max(width, text.size());
    return static_cast<int>(width);
}

/// A length in the project's unit and precision, without the unit.
QString plainLength(double value)
{
    // The value must already be in the project's unit, since nothing is converted here; metres
    // have to go through fromMetres first.
    if (!defined(value))
        return {};
    const UnitSettings& units = GetUtility().project;
    return formatFixed(value, SurveyUnits::ClampLengthPrecision(units.lengthPrecision, units.length));
}

/// A value above 0 gets a blank in front, so that the signs of a column line up.
QString signedLength(double value)
{
    return defined(value) && value > 0 ? u" "_s + plainLength(value) : plainLength(value);
}

/// The name of the project's length unit, as the unit settings show it.
QString lengthUnitName()
{
    const UnitLength unit = GetUtility().project.length;
    // A family is tested before its forms, so its own name wins where the unit is the family's
    // value. The symbol serves a unit found in neither.
    for (const auto& family : UnitChoices::lengthFamilies()) {
        if (family.value == unit)
            return family.text.text();
        for (const auto& form : UnitChoices::lengthForms(family.value))
            if (form.value == unit)
                return form.text.text();
    }
    return SurveyUnits::symbol(unit);
}

// The weighting mode that picks the mean here also picks the method name in the summary and
// decides whether precision rows appear, so the three agree. The caller tests the result with
// IsDefined before it asks for deviations.
Pnt meanOf(const CCoordAverager& set)
{
    Pnt mean;
    if (set.GetWeightingMode())
        ComputeAveragedCoordinates(set, mean);
    else
        ComputeMeanCoordinates(set, mean);
    return mean;
}

/// The averaged point's description, as the project holds it; a mean of observations carries none.
QString descriptionOf(const CCoordAverager& set)
{
    // Without a store, or without a point of that name, the description is empty and its row keeps
    // its place.
    const PointStoreBase* store = PointStoreBase::find();
    const CgPoint* point = store ? store->GetPoint(set.pointName()) : nullptr;
    return point ? point->desc : QString();
}

/// The project shows easting before northing.
bool eastFirst()
{
    return GetUtility().axes()[0] == Axis::East;
}

struct Row {
    int index;
    const AveragedObservation* observation;
};

} // namespace

void CPntAverageReport::BuildReport()
{
    header();
    // With no manager, or one of another class, the cast gives null and the report ends after its
    // header.
    const auto* manager = dynamic_cast<const CCoordAv_CollectionManager*>(PointAveragingBase::find());
    if (!manager)
        return;
    for (const QString& name : manager->averagedPointNames()) {
        if (const CCoordAverager* set = manager->FindByName(name)) {
            AddLine({});
            averager(*set);
        }
    }
}

void CPntAverageReport::header()
{
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    const CTDSRaw* journal = CTDSRaw::find();
    // Labels and values are paired by index, so an entry added to one list needs its partner at
    // the same place in the other.
    const QStringList labels{CLoadStr(Text::AverageReportProject), CLoadStr(Text::AverageReportJobDate),
                             CLoadStr(Text::AverageReportJobTime), CLoadStr(Text::AverageReportCoordSys),
                             CLoadStr(Text::AverageReportGeoid),   CLoadStr(Text::AverageReportUnits)};
    // The longest English label, "Coordinate system:", has 18 characters, so labels are padded to
    // 20 and, with the blank added below, each value starts after 21.
    const int width = longest(labels) + 2;
    const QStringList values{
        doc ? doc->projectName() : QString(),       journal ? journal->jobDate() : QString(),
        journal ? journal->jobTime() : QString(),   CGPSPosition::jobCoordSysName(),
        FormatGeoidLabel(CGPSPosition::jobGeoid()), lengthUnitName()};
    AddLine({});
    AddLine(heading(u"--"_s + CLoadStr(Text::AverageReportHeading)));
    AddLine({});
    for (int i = 0; i < labels.size(); ++i)
        AddLine(pad(labels[i], width) + u' ' + values[i]);
    AddLine({});
    AddLine(heading(u"--"_s + CLoadStr(Text::AverageReportPointsHeading) + u':'));
}

void CPntAverageReport::averager(const CCoordAverager& set)
{
    // Easting goes before northing wherever the project shows it so.
    const bool east = eastFirst();
    const Pnt mean = meanOf(set);
    double sdNorth = kUndefined, sdEast = kUndefined, sdHeight = kUndefined;
    // An undefined mean counts as no used observations: the summary is left out, while the
    // observations below are still listed.
    const int used = mean.IsDefined() ? ComputeStdDeviations(set, mean, sdNorth, sdEast, sdHeight) : 0;
    if (used > 0) {
        QStringList a{CLoadStr(Text::AverageReportPoint) + u':', CLoadStr(Text::AverageMeanNorth),
                      CLoadStr(Text::AverageMeanEast), CLoadStr(Text::AverageMeanElevation),
                      CLoadStr(Text::AverageReportMethod)};
        QStringList b{
            set.pointName(), plainLength(mean.north), plainLength(mean.east), plainLength(mean.elev),
            CLoadStr(set.GetWeightingMode() ? Text::AverageReportWeighted : Text::AverageReportUnweighted)};
        QStringList c{CLoadStr(Text::AverageReportDescription), CLoadStr(Text::AverageDeviationNorth),
                      CLoadStr(Text::AverageDeviationEast), CLoadStr(Text::AverageDeviationHeight)};
        QStringList d{descriptionOf(set), plainLength(sdNorth), plainLength(sdEast), plainLength(sdHeight)};
        if (east) {
            // Swapping the same two rows in all four columns keeps each label beside its value.
            for (QStringList* column : {&a, &b, &c, &d})
                column->swapItemsAt(1, 2);
        }
        const int wa = longest(a) + 2, wb = longest(b) + 2;
        // The description label may reach one character further than the others in its column. If
        // it has 12 characters and the longest of the others 8, the width is 11 + 2 = 13, which
        // leaves one blank after it instead of two.
        const int wc = std::max<int>(static_cast<int>(c[0].size()) - 1, longest(c.mid(1))) + 2;
        const int wd = longest(d) + 2;
        for (int i = 0; i < 4; ++i)
            AddLine(pad(a[i], wa) + pad(b[i], wb) + pad(c[i], wc) + pad(d[i], wd));
        // The method row stands outside the loop because c and d have only four entries.
        AddLine(pad(a[4], wa) + pad(b[4], wb));
    }

    // Column widths over every observation of the set.
    const int count = set.GetObservationCount();
    const int indexWidth = static_cast<int>(QString::number(count).size());
    const auto timeCell = [](const AveragedObservation& o) {
        return u"("_s + QString(o.timeStamp).replace(u'T', u' ') + u')';
    };
    // The difference is the mean minus the observation: a mean north of 100.00 and an observed
    // 99.98 give 0.02, so a positive value means the observation lies south of the mean. A
    // coordinate missing on either side leaves the label alone.
    const auto cells = [&](const AveragedObservation& o) {
        const Pnt& p = o.position;
        QStringList c{CLoadStr(Text::AverageReportDeltaNorth) +
                          signedLength(defined(mean.north, p.north) ? mean.north - p.north : kUndefined),
                      CLoadStr(Text::AverageReportDeltaEast) +
                          signedLength(defined(mean.east, p.east) ? mean.east - p.east : kUndefined),
                      CLoadStr(Text::AverageReportDeltaElevation) +
                          signedLength(defined(mean.elev, p.elev) ? mean.elev - p.elev : kUndefined)};
        if (east)
            c.swapItemsAt(0, 1);
        return c;
    };
    int timeWidth = 0;
    // These widths cover used and unused observations alike, so the difference columns line up
    // across both blocks.
    std::array<int, 3> widths{};
    for (int i = 0; i < count; ++i) {
        const AveragedObservation& o = *set.GetObservation(i);
        timeWidth = std::max(timeWidth, static_cast<int>(timeCell(o).size()));
        // Such an observation gets no row, so it must not widen the difference columns.
        if (!o.position.IsDefined())
            continue;
        const QStringList c = cells(o);
        for (int k = 0; k < 3; ++k)
            widths[k] = std::max(widths[k], static_cast<int>(c[k].size()));
    }
    const QString prefix = u"-- "_s + CLoadStr(Text::AverageNumber);
    const auto indexCell = [&](int i) { return pad(QString::asprintf(" %d ", i), indexWidth); };
    // Returns the lines instead of adding them, so that groups can be joined in order and the
    // unused part tested for being empty. The number printed is the observation's index in the
    // set, counted from 0, so it has gaps where the filter drops one.
    const auto rows = [&](ObservationMethod method, bool isUsed) {
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            const AveragedObservation& o = *set.GetObservation(i);
            if (o.method != method || set.IsObservationUsed(i) != isUsed || !o.position.IsDefined())
                continue;
            const QStringList c = cells(o);
            lines << prefix + indexCell(i) + pad(timeCell(o), timeWidth + 2) + pad(c[0], widths[0] + 2) +
                         pad(c[1], widths[1] + 2) + pad(c[2], widths[2] + 2);
        }
        return lines;
    };
    const auto precisionRows = [&](bool isUsed) {
        QStringList lines;
        // An unweighted mean has no precision rows; the empty list adds nothing when the groups
        // are joined.
        if (!set.GetWeightingMode())
            return lines;
        std::vector<std::array<QString, 4>> values;
        std::vector<int> indices;
        for (int i = 0; i < count; ++i) {
            const AveragedObservation& o = *set.GetObservation(i);
            if (o.method != ObservationMethod::Gnss || set.IsObservationUsed(i) != isUsed ||
                !o.position.IsDefined())
                continue;
            // The receiver's standard deviations are kept in metres; the report gives lengths in the
            // project's unit.
            const CSurveyUtility& utility = GetUtility();
            // The order must match that of the difference cells, which put east first under the
            // same condition.
            const double first = east ? o.quality.sigmaEast : o.quality.sigmaNorth;
            const double second = east ? o.quality.sigmaNorth : o.quality.sigmaEast;
            // Blanks and commas are part of the cells, so the measured widths include them.
            values.push_back({u" "_s + plainLength(utility.fromMetres(first)),
                              u", "_s + plainLength(utility.fromMetres(second)),
                              u", "_s + plainLength(utility.fromMetres(o.quality.sigmaHeight)),
                              u" "_s + QString::number(o.quality.pdop, 'f', 2)});
            // A row's place differs from the observation's index once one is skipped: if 0 and 2
            // pass the filter, the second row has r = 1 but must print 2.
            indices.push_back(i);
        }
        std::array<int, 4> w{};
        for (const auto& v : values)
            for (int k = 0; k < 4; ++k)
                w[k] = std::max(w[k], static_cast<int>(v[k].size()));
        for (std::size_t r = 0; r < values.size(); ++r)
            lines << prefix + indexCell(indices[r]) + CLoadStr(Text::AverageReportPrecision) + u':' +
                         pad(values[r][0], w[0]) + pad(values[r][1], w[1]) + pad(values[r][2], w[2]) + u' ' +
                         CLoadStr(Text::Pdop) + u':' + pad(values[r][3], w[3]);
        return lines;
    };
    // The precision lines come after all GNSS rows rather than beneath each one; the printed
    // number ties the two together.
    for (const QString& line : rows(ObservationMethod::Gnss, true) + precisionRows(true) +
                                   rows(ObservationMethod::TotalStation, true) +
                                   rows(ObservationMethod::User, true))
        AddLine(line);
    const QStringList unused = rows(ObservationMethod::Gnss, false) + precisionRows(false) +
                               rows(ObservationMethod::TotalStation, false) +
                               rows(ObservationMethod::User, false);
    // The heading appears only when at least one unused observation has a row to show.
    if (!unused.isEmpty()) {
        AddLine(CLoadStr(Text::AverageReportUnused));
        for (const QString& line : unused)
            AddLine(line);
    }
}
