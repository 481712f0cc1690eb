/*
 * Keeps an ordered list of read-out pages and the index of the one shown. build() lays out the
 * list for an instrument family, and pages are then addressed by group and id for labels, values
 * and enabling, while stepping works on positions in the list. Every build first drops the stake
 * rows, so they have to be added again afterwards. The index is pulled back into range whenever
 * pages are removed, and current() relies on that to find a page.
 */
#include "measure/readout/ObservationPages.h"

#include "measure/readout/texts.h"
#include "model/dialogs/database/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

ObservationPages::Texts texts(TextId a, TextId b, TextId c)
{
    return {CLoadStr(a), CLoadStr(b), CLoadStr(c)};
}

ObservationPages::Texts coordinateLabels()
{
    const CSurveyUtility& units = GetUtility();
    return {units.GetCoordLabel(0), units.GetCoordLabel(1), units.GetCoordLabel(2)};
}

bool isTotalStation(ReadoutKind kind)
{
    return kind == ReadoutKind::TotalStation || kind == ReadoutKind::TotalStationStaking;
}

bool isGnss(ReadoutKind kind)
{
    return kind == ReadoutKind::Gnss || kind == ReadoutKind::GnssStaking;
}

} // namespace

// Compares the family of the new kind with that of m_kind. TotalStation to TotalStationStaking
// matches neither rebuilding branch, so only m_kind changes and the values already written
// survive; TotalStation to Gnss clears the list and starts at the first page.
void ObservationPages::build(ReadoutKind kind)
{
    using namespace ReadoutPage;
    RemoveStakeRowPages();
    // Added disabled, so next() passes over it until SetPageEnabled turns it on.
    const auto stationOffset = [this] {
        AddPage(PageGroup::Optional, AlignmentPlace, false,
                texts(Text::PointColumnStation, Text::PointColumnOffset, Text::PointColumnCutFill));
    };
    if (isTotalStation(kind) && !isTotalStation(m_kind)) {
        m_pages.clear();
        m_current = 0;
        AddPage(PageGroup::Reading, Angles, true,
                texts(Text::ReadoutHorizontalAngle, Text::ReadoutZenithAngle, Text::ReadoutSlopeDistance));
        AddPage(PageGroup::Reading, Distances, true,
                texts(Text::ReadoutHorizontalAngle, Text::ReadoutHorizontalDistance,
                      Text::ReadoutVerticalDistance));
        AddPage(PageGroup::Reading, Coordinates, true, coordinateLabels());
        stationOffset();
    } else if (isGnss(kind) && !isGnss(m_kind)) {
        m_pages.clear();
        m_current = 0;
        AddPage(PageGroup::Reading, Angles, true,
                texts(Text::ReadoutLatitude, Text::ReadoutLongitude, Text::ReadoutHeight));
        // The ids are reused with other contents: the grid coordinates are under Distances here
        // but under Coordinates for a total station. followCoordinateOrder() makes the same choice
        // and must change together with this.
        AddPage(PageGroup::Reading, Distances, true, coordinateLabels());
        AddPage(
            PageGroup::Reading, Coordinates, true,
            texts(Text::ReadoutHorizontalPrecision, Text::ReadoutVerticalPrecision, Text::ReadoutDilution));
        AddPage(PageGroup::Reading, Motion, true,
                texts(Text::ReadoutSpeed, Text::ReadoutHeading, Text::ReadoutTime));
        // Has no labels, since the tilt display takes the place of the texts.
        AddPage(PageGroup::Optional, Tilt, false);
        stationOffset();
    } else if (kind == ReadoutKind::None || !(isTotalStation(kind) || isGnss(kind))) {
        // Leaves m_kind as it was, so None followed by the earlier family finds its pages and
        // values still in place.
        return;
    }
    m_kind = kind;
    m_current = std::min(m_current, std::max(0, static_cast<int>(m_pages.size()) - 1));
}

void ObservationPages::followCoordinateOrder()
{
    using namespace ReadoutPage;
    if (isTotalStation(m_kind) || isGnss(m_kind))
        SetPageLabels(PageGroup::Reading, isGnss(m_kind) ? Distances : Coordinates, coordinateLabels());
}

// When the page is already there, the labels and the enabled flag passed in are dropped and the
// page keeps its own.
void ObservationPages::AddPage(PageGroup group, int id, bool enabled, const Texts& labels)
{
    if (!find(group, id))
        m_pages.push_back({.group = group, .id = id, .enabled = enabled, .labels = labels});
}

void ObservationPages::SetPageLabels(PageGroup group, int id, const Texts& labels)
{
    for (ObservationPage& page : m_pages)
        if (page.group == group && page.id == id)
            page.labels = labels;
}

void ObservationPages::SetPageValues(PageGroup group, int id, const Texts& values, const Colours& colours)
{
    for (ObservationPage& page : m_pages)
        if (page.group == group && page.id == id) {
            page.values = values;
            page.colours = colours;
        }
}

void ObservationPages::SetPageEnabled(PageGroup group, int id, bool enabled)
{
    for (ObservationPage& page : m_pages)
        if (page.group == group && page.id == id)
            page.enabled = enabled;
}

// Gives a position in the list, not an id: with the total-station pages, AlignmentPlace has id 11
// but position 3. The position holds only until pages are removed or rebuilt.
std::optional<int> ObservationPages::FindPage(PageGroup group, int id) const
{
    const auto found = std::ranges::find_if(
        m_pages, [group, id](const ObservationPage& page) { return page.group == group && page.id == id; });
    return found == m_pages.end() ? std::nullopt : std::optional(static_cast<int>(found - m_pages.begin()));
}

void ObservationPages::RemoveStakeRowPages()
{
    std::erase_if(m_pages, [](const ObservationPage& page) { return page.group == PageGroup::StakeRow; });
    // The signed cast matters for an empty list: 0 - 1 gives -1, which max raises to 0. With four
    // pages left, an index of 6 becomes 3.
    m_current = std::min(m_current, std::max(0, static_cast<int>(m_pages.size()) - 1));
}

// Null while there are no pages, as before the first build. The pointer leads into the vector, so
// adding or removing pages can invalidate it.
const ObservationPage* ObservationPages::current() const
{
    return m_current >= 0 && m_current < static_cast<int>(m_pages.size()) ? &m_pages[m_current] : nullptr;
}

// Does not look at the enabled flag, so a page that stepping would skip can still be shown this
// way.
void ObservationPages::setCurrent(PageGroup group, int id)
{
    if (const std::optional<int> index = FindPage(group, id))
        m_current = *index;
}

void ObservationPages::next()
{
    if (m_pages.empty())
        return;
    const int count = static_cast<int>(m_pages.size());
    int index = m_current;
    // Counting wraps ends the search when no page is enabled. If the current page is the only
    // enabled one, the search comes round to it after one wrap.
    for (int wraps = 0; wraps < 2;) {
        if (++index >= count) {
            index = 0;
            ++wraps;
        }
        if (m_pages[index].enabled) {
            m_current = index;
            return;
        }
    }
}

ObservationPage* ObservationPages::find(PageGroup group, int id)
{
    const std::optional<int> index = FindPage(group, id);
    return index ? &m_pages[*index] : nullptr;
}
