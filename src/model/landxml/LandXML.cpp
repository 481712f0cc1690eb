/*
 * Loads a LandXML file into a document by parsing it twice. The first pass touches nothing and
 * notes the declared units, so a malformed file fails before the document changes. In the second,
 * ElementRules looks up each element's name in a table and calls the handlers found there. Start
 * handlers leave pointers to the open group, surface or definition, and the handlers of inner
 * elements add to these or do nothing when they are null. Where a conversion factor applies,
 * lengths are multiplied on the way in. Names are resolved and the document drawn only once
 * everything has been read.
 */
#include "model/landxml/LandXML.h"

#include "model/landxml/LXDocTY.h"
#include "model/landxml/LengthScale.h"
#include "model/landxml/XmlStream.h"
#include "model/landxml/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "ui/dialogs/CProgressWnd.h"

#include <QFile>

namespace {

/// Turns the elements of a file into objects of a document. Points and surfaces, which can be huge, are taken
/// as they stream by; the other elements are collected whole and handed to their classes.
class ElementRules : public XmlHandler {
public:
    ElementRules(LXDocTY& document, CProgressWnd& progress, double lengthScale)
        : m_document(document), m_progress(progress), m_lengthScale(lengthScale)
    {
    }

    void StartElement(const QString& name, const XmlAttributes& attributes) override;
    void CharacterData(QByteArrayView utf8) override;
    void EndElement(const QString& name) override;

private:
    // An element is either streamed, with start and perhaps end, or collected, with whole called
    // once for the finished tree. Handlers left null are skipped.
    struct Rule {
        TextId progressText;
        void (ElementRules::*start)(const XmlAttributes&) = nullptr;
        void (ElementRules::*end)() = nullptr;
        void (ElementRules::*whole)(const XmlElement&) = nullptr;
    };
    static const Rule& ruleFor(const QString& name);

    void startPointGroup(const XmlAttributes& attributes);
    void endPointGroup() { m_pointGroups.pop_back(); }
    void readPoint(const XmlElement& element);

    void startSurfaces(const XmlAttributes& attributes);
    void endSurfaces() { m_surfaces = nullptr; }
    void startSurface(const XmlAttributes& attributes);
    void endSurface() { m_surface = nullptr; }
    void startDefinition(const XmlAttributes& attributes);
    void endDefinition() { m_definition = nullptr; }
    void readVertex(const XmlElement& element);
    void startFaces(const XmlAttributes& attributes);
    void readFace(const XmlElement& element);
    void readChain(const XmlElement& element);

    void readRoads(const XmlElement& element) { m_document.roads.read(element); }
    void readParcels(const XmlElement& element);
    void readPlanFeatures(const XmlElement& element);
    void readMetric(const XmlAttributes& attributes);
    void readImperial(const XmlAttributes& attributes);
    void readApplication(const XmlAttributes& attributes);

    void startHeXml(const XmlAttributes&);
    void readHexPoint(const XmlElement& element);

    LXDocTY& m_document;
    CProgressWnd& m_progress;
    // Exactly 1 means no conversion, and the scaling is then bypassed altogether.
    double m_lengthScale; ///< what the file's lengths are multiplied by
    XmlTreeBuilder m_tree;
    std::vector<CgPointsTY*> m_pointGroups; ///< Groups may nest; null once a group has been discarded.
    // This pointer and the next two lead into objects that the document owns, and are null outside
    // their element. That null is how misplaced elements are recognised and ignored.
    SurfacesTY* m_surfaces = nullptr;
    SurfaceTY* m_surface = nullptr;
    Definition* m_definition = nullptr;
    bool m_heXmlReplacesPoints = false; ///< the first point of a HeXML section drops the point groups
};

// The keys are in lower case and the name is lowered before the search, so the case of a file's
// tags does not matter. An unknown element gets the empty rule: it does nothing itself, but its
// children are still looked up, so points inside an unknown wrapper are read.
const ElementRules::Rule& ElementRules::ruleFor(const QString& name)
{
    using R = ElementRules;
    static const QHash<QString, Rule> kRules{
        {u"cgpoints"_s, {Text::ReadingPointGroup, &R::startPointGroup, &R::endPointGroup}},
        {u"cgpoint"_s, {.whole = &R::readPoint}},
        {u"surfaces"_s, {Text::ReadingSurfaces, &R::startSurfaces, &R::endSurfaces}},
        {u"surface"_s, {Text::ReadingSurface, &R::startSurface, &R::endSurface}},
        {u"definition"_s, {.start = &R::startDefinition, .end = &R::endDefinition}},
        {u"p"_s, {.whole = &R::readVertex}},
        {u"faces"_s, {.start = &R::startFaces}},
        {u"f"_s, {.whole = &R::readFace}},
        {u"chain"_s, {.whole = &R::readChain}},
        {u"alignments"_s, {.progressText = Text::ReadingAlignments, .whole = &R::readRoads}},
        {u"roadways"_s, {.whole = &R::readRoads}},
        {u"grademodel"_s, {.progressText = Text::ReadingGradeModel, .whole = &R::readRoads}},
        {u"parcels"_s, {.progressText = Text::ReadingParcels, .whole = &R::readParcels}},
        {u"planfeatures"_s, {.whole = &R::readPlanFeatures}},
        {u"metric"_s, {.start = &R::readMetric}},
        {u"imperial"_s, {.start = &R::readImperial}},
        {u"application"_s, {.start = &R::readApplication}},
        {u"oxbarrowlandxml"_s, {Text::ReadingHeXml, &R::startHeXml}},
        {u"point"_s, {.whole = &R::readHexPoint}},
    };
    static const Rule kSkip;
    const auto found = kRules.constFind(name.toLower());
    return found == kRules.cend() ? kSkip : *found;
}

void ElementRules::StartElement(const QString& name, const XmlAttributes& given)
{
    XmlAttributes scaled;
    // The attributes are copied only when they have to be changed, which spares huge files a copy
    // for every element.
    if (m_lengthScale != 1.0) {
        scaled = given;
        LengthScale::scaleAttributes(name, scaled, m_lengthScale);
    }
    const XmlAttributes& attributes = m_lengthScale != 1.0 ? scaled : given;
    // Inside a collected element the table is not consulted: children belong to the tree, even if
    // their name has a rule of its own.
    if (m_tree.isCollecting())
        return m_tree.startElement(name, attributes);

    const Rule& rule = ruleFor(name);
    if (!rule.progressText.isNull())
        m_progress.SetText(rule.progressText);
    if (rule.start)
        (this->*rule.start)(attributes);
    // Begins the collecting. From here on everything goes to the tree until this element's own
    // end.
    if (rule.whole)
        m_tree.startElement(name, attributes);
}

void ElementRules::CharacterData(QByteArrayView utf8)
{
    // Text outside a collected element is dropped, as no start or end handler takes any.
    if (m_tree.isCollecting())
        m_tree.characters(QString::fromUtf8(utf8));
}

void ElementRules::EndElement(const QString& name)
{
    if (m_tree.isCollecting()) {
        // There is a result only when the outermost collected element closes. The name is then the
        // one that began the collecting, so its rule is sure to have a whole handler.
        if (std::optional<XmlElement> element = m_tree.endElement()) {
            // Texts can arrive in several pieces, so they are scaled only now that they are
            // complete. The attributes were scaled at their start tags.
            if (m_lengthScale != 1.0)
                LengthScale::scaleTexts(*element, m_lengthScale);
            (this->*ruleFor(name).whole)(*element);
        }
    } else if (const Rule& rule = ruleFor(name); rule.end) {
        (this->*rule.end)();
    }
}

void ElementRules::startPointGroup(const XmlAttributes& attributes)
{
    // A second group of the same name is not kept apart: its points join those of the first.
    CgPointsTY& group = m_document.pointGroups[attributes.value("name", CLoadStr(Text::UnnamedPointGroup))];
    group.ReadAttributes(attributes);
    m_pointGroups.push_back(&group);
}

void ElementRules::readPoint(const XmlElement& element)
{
    CgPoint point;
    point.OnStartElement(element.attributes);
    point.OnEndElement(element.text);
    // A point without a name is dropped, as is one outside a group or in a group that a HeXML
    // section has discarded.
    if (!m_pointGroups.empty() && m_pointGroups.back() && !point.name.isEmpty())
        m_pointGroups.back()->SetAt(std::move(point));
}

void ElementRules::startSurfaces(const XmlAttributes& attributes)
{
    // However many of these elements a file has, their surfaces gather in this one group.
    m_surfaces = &m_document.surfaceGroups[u"LandXML Surfaces"_s];
    m_surfaces->OnStartElement(attributes);
}

void ElementRules::startSurface(const XmlAttributes& attributes)
{
    // A surface outside its collection is ignored, and with it its definition, vertices, faces and
    // chains, since m_surface stays null.
    if (!m_surfaces)
        return;
    const QString name = attributes.value("name", CLoadStr(Text::UnnamedSurface));
    m_surface = &m_surfaces->surfaces[name];
    m_surface->name = name;
    m_surface->OnStartElement(attributes);
}

// Vertex ids mean something only within their definition, so a second one of the same name replaces the
// first.
void ElementRules::startDefinition(const XmlAttributes& attributes)
{
    if (!m_surface)
        return;
    m_definition = &m_surface->definition.emplace();
    m_definition->OnStartElement(attributes);
}

void ElementRules::readVertex(const XmlElement& element)
{
    if (m_definition)
        m_definition->addPoint(element.attributes, element.text);
}

void ElementRules::startFaces(const XmlAttributes& attributes)
{
    // Each of these elements opens a new set, and readFace adds to the last one. That is why no
    // end handler is needed.
    if (m_definition)
        m_definition->faceSets.emplace_back().name = attributes.value("name", CLoadStr(Text::UnnamedFaces));
}

void ElementRules::readFace(const XmlElement& element)
{
    // A face that comes before any set has nowhere to go and is skipped.
    if (m_definition && !m_definition->faceSets.empty())
        m_definition->faceSets.back().addFace(element.attributes, element.text);
}

// The figures of one code all have the same name.
void ElementRules::readChain(const XmlElement& element)
{
    if (m_surface) {
        // Chains are filed in the document under the surface's name, not in the surface itself.
        // The entry arises with the first chain, so a surface without chains gets none. A free key
        // keeps figures of equal name from overwriting each other.
        insertUnderFreeKey(m_document.sourceData[m_surface->name].chains,
                           element.attributes.value("name", u"Chain"_s), ChainTY::read(element));
    }
}

void ElementRules::readParcels(const XmlElement& element)
{
    m_document.parcelGroups[element.attributes.value("name", CLoadStr(Text::UnnamedParcels))].read(element);
}

void ElementRules::readPlanFeatures(const XmlElement& element)
{
    m_document.planFeatureGroups[element.attributes.value("name", CLoadStr(Text::UnnamedPlanFeatures))].read(
        element);
}

void ElementRules::readMetric(const XmlAttributes& attributes)
{
    m_document.units = Units::read(Units::System::Metric, attributes);
}

void ElementRules::readImperial(const XmlAttributes& attributes)
{
    m_document.units = Units::read(Units::System::Imperial, attributes);
}

void ElementRules::readApplication(const XmlAttributes& attributes)
{
    m_document.application = ApplicationRecord::read(attributes);
}

// A HeXML section may list the file's points again, with more about each; those then stand for the point
// groups. A section without points, as this program writes beside the scans, leaves the groups as they are.
void ElementRules::startHeXml(const XmlAttributes&)
{
    // Only a note: whether the groups are dropped is decided at the section's first point, in
    // readHexPoint.
    m_heXmlReplacesPoints = true;
}

// Goes down through all levels, so the grid and the code are found however deeply they are nested.
// If there are several, the last in the order of the file stands.
void readHexPointDetails(const XmlElement& parent, CHexPoint& point)
{
    for (const XmlElement& child : parent.children) {
        if (child.is("Grid")) {
            point.northing = child.attributes.value("n");
            point.easting = child.attributes.value("e");
            point.hghthO = child.attributes.value("hghthO");
            point.hghtE = child.attributes.value("hghtE");
        } else if (child.is("PointCode")) {
            point.code = child.attributes.value("code");
        }
        readHexPointDetails(child, point);
    }
}

void ElementRules::readHexPoint(const XmlElement& element)
{
    // Reading the flag also clears it, so the groups are dropped once, at the first point of the
    // section, and not again at each further one.
    if (std::exchange(m_heXmlReplacesPoints, false)) {
        // Has to come before the clearing, which destroys the groups these pointers lead to. The
        // stack keeps its length, so that the end tags of groups still open find an entry to pop.
        std::ranges::fill(m_pointGroups, nullptr);
        m_document.pointGroups.clear();
    }
    CHexPoint& point = m_document.hexPoints.emplace_back();
    point.uniqueID = element.attributes.value("uniqueID");
    readHexPointDetails(element, point);
}

/// The units that a file declares, found while it is checked.
class UnitsProbe : public XmlHandler {
public:
    // The first declaration counts and later ones are passed over. Case is ignored, as in the
    // rules table.
    void StartElement(const QString& name, const XmlAttributes& attributes) override
    {
        if (!units && name.compare(u"Metric"_s, Qt::CaseInsensitive) == 0)
            units = Units::read(Units::System::Metric, attributes);
        else if (!units && name.compare(u"Imperial"_s, Qt::CaseInsensitive) == 0)
            units = Units::read(Units::System::Imperial, attributes);
    }
    void CharacterData(QByteArrayView) override {}
    void EndElement(const QString&) override {}

    std::optional<Units> units;
};

} // namespace

// Without projectMetres the file's lengths are taken as they stand. If the check fails, the
// document is left as it was.
Status LandXML::Load(const QString& path, LXDocTY& document, std::optional<double> projectMetres)
{
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(CLoadStr(Text::LandXmlNotOpened).arg(path) + u'\n' + file.errorString());

    constexpr int kPasses = 2;
    // The range is twice the size of the file because it is read twice. The count runs on from one
    // pass to the next: for a file of 10 MB the second pass starts at 10 of 20.
    CProgressWnd progress(Text::LandXmlLoading, kPasses * file.size());
    progress.ShowCancelBtn(false);
    qint64 done = 0;
    const auto advance = [&](qint64 bytes) {
        progress.SetPos(done += bytes);
        progress.step();
    };

    // Checking alone is quick, and spares the document half a file.
    UnitsProbe probe;
    // With a null handler this pass only checks that the file can be parsed.
    Status status = parseXmlStream(file, projectMetres ? &probe : nullptr, advance);
    std::optional<double> lengthScale;
    const std::optional<double> fileMetres = probe.units ? probe.units->metresPerUnit() : std::nullopt;
    // A conversion needs both units. If the file declares none, its lengths are read unchanged.
    if (projectMetres && fileMetres)
        lengthScale = LengthScale::footConversion(*fileMetres, *projectMetres);
    if (status) {
        ElementRules rules(document, progress, lengthScale.value_or(1.0));
        // The check has left the file at its end, and the second pass has to start from the
        // beginning again.
        file.seek(0);
        status = parseXmlStream(file, &rules, advance);
    }
    if (!status)
        return Status::failure(path + u'\n' + status.message());

    // The lengths are in the project's unit by now, so the declared unit has to follow. 1,000,000
    // international feet are about 999,998 US survey feet, and a file so converted must no longer
    // claim the international foot.
    if (lengthScale && document.units)
        document.units->linearUnit = Units::linearUnitOf(*projectMetres);
    // Set before drawing, because each parcel's map identifier carries this name. Save also
    // compares it with its target to tell whether that file was read.
    document.SetLXDocFileName(file.fileName());
    // Has to come before draw, since geometry that names its points has no positions until then.
    // It waits for the end of the file because a name may be used before its point is defined.
    document.resolvePoints();
    document.draw();
    return Status::ok();
}
