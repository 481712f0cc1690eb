/*
 * Docks the strips of stripTable() around the map, in a grid of three rows and three columns that
 * holds four areas. createStrips() makes the strips hidden, and showStrips() then shows or hides
 * each one as isStripShown() decides. m_docked links every strip to its table row, and the lookups
 * read it. After construction, arrange() runs again only when the orientation or the side of the
 * instrument strip changes.
 */
#include "app/frame/StripDock.h"

#include "app/frame/ModeRules.h"
#include "ui/controls/CZVToolbar.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <algorithm>

namespace {

enum GridRow { kTopRow, kMapRow, kBottomRow, kRowCount };
enum GridColumn { kLeftColumn, kMapColumn, kRightColumn, kColumnCount };

QWidget* newColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return column;
}

} // namespace

bool isStripShown(const StripRow& row, const StripConditions& now)
{
    const bool mini = now.mode == ToolbarMode::MiniTopo;
    switch (row.place) {
    case StripPlace::Instrument:
        return now.projectOpen && now.instrument && modeRule(now.mode).withInstrument &&
               (!mini || now.miniInstrument);
    case StripPlace::ViewControl:
        // Its tools work the map, which the stake guidance covers.
        return now.projectOpen && now.mode != ToolbarMode::SectionView && (!mini || now.miniViewControl) &&
               !(now.mode == ToolbarMode::Staking && now.stakeGuidance);
    case StripPlace::Observation: return now.observation;
    case StripPlace::Top:
    case StripPlace::Bottom: break;
    }
    // Without a project the Topo strip stays hidden although Topo is the default mode.
    if (row.mode == ToolbarMode::Topo && !now.projectOpen)
        return false;
    // The staking strip stays up beside the section view's own. A row without a mode equals no
    // mode, so it does not show by this test.
    return row.mode == now.mode || (row.mode == ToolbarMode::Staking && now.mode == ToolbarMode::SectionView);
}

StripDock::StripDock(QWidget* map, QWidget* parent)
    : QWidget(parent), m_grid(new QGridLayout(this)), m_top(newColumn(this)), m_centre(newColumn(this)),
      m_side(newColumn(this)), m_bottom(newColumn(this))
{
    m_grid->setContentsMargins({});
    m_grid->setSpacing(0);
    m_grid->setRowStretch(kMapRow, 1);
    m_grid->setColumnStretch(kMapColumn, 1);
    static_cast<QVBoxLayout*>(m_centre->layout())->addWidget(map, 1);
    arrange();
}

void StripDock::createStrips()
{
    for (const StripRow& row : stripTable()) {
        CZVToolbar* strip = row.create();
        // With the map and one strip in the centre column the count is 2, so the next strip goes
        // in at index 1, just before the map. The other columns have no map and simply append.
        auto* column = static_cast<QVBoxLayout*>(areaFor(row.place).layout());
        // The map stays last in its column.
        column->insertWidget(column->count() - (column == m_centre->layout() ? 1 : 0), strip);
        strip->hide();
        // The row is kept by address, which relies on the table outliving the dock.
        m_docked.push_back({&row, strip});
    }
}

void StripDock::deleteStrips()
{
    // The list is emptied before the first delete, so a lookup made while strips are being
    // destroyed finds no dangling pointer.
    for (const Docked& docked : std::exchange(m_docked, {}))
        delete docked.strip;
}

void StripDock::showStrips(const StripConditions& conditions, bool instrumentOnRight)
{
    // Hiding comes first, so that two modes' strips never have to share the room.
    for (const bool shown : {false, true}) {
        for (const Docked& docked : m_docked) {
            if (isStripShown(*docked.row, conditions) == shown)
                docked.strip->setVisible(shown);
        }
    }
    // exchange() stores the new side and returns the old one, so the grid is rebuilt only on a
    // real change.
    if (std::exchange(m_sideOnRight, instrumentOnRight) != instrumentOnRight)
        arrange();
}

std::vector<QWidget*> StripDock::strips() const
{
    std::vector<QWidget*> all;
    for (const Docked& docked : m_docked)
        all.push_back(docked.strip);
    return all;
}

CZVToolbar* StripDock::stripOf(ToolbarMode mode) const
{
    // Rows for the instrument, the view controls and the read-out have no mode, so they are not
    // found this way; use isShown() with their place.
    const auto found = std::ranges::find_if(m_docked, [&](const Docked& d) { return d.row->mode == mode; });
    return found == m_docked.end() ? nullptr : found->strip;
}

bool StripDock::isShown(StripPlace place) const
{
    // isHidden() tells whether the strip itself was hidden. isVisible() would also be false while
    // the window around it is not on the screen.
    return std::ranges::any_of(
        m_docked, [&](const Docked& d) { return d.row->place == place && !d.strip->isHidden(); });
}

void StripDock::resizeEvent(QResizeEvent* event)
{
    // A square counts as portrait, because the width must be strictly greater.
    const bool landscape = width() > height();
    if (std::exchange(m_landscape, landscape) != landscape)
        arrange();
    QWidget::resizeEvent(event);
}

QWidget& StripDock::areaFor(StripPlace place) const
{
    switch (place) {
    case StripPlace::Instrument: return *m_side;
    case StripPlace::ViewControl: return *m_top;
    case StripPlace::Observation:
    case StripPlace::Top: return *m_centre;
    case StripPlace::Bottom: break;
    }
    return *m_bottom;
}

void StripDock::arrange()
{
    // This takes the areas out of the grid only; they remain children of the dock and can be added
    // again in new cells.
    for (QWidget* area : {m_top, m_centre, m_side, m_bottom})
        m_grid->removeWidget(area);

    const int sideColumn = m_sideOnRight ? kRightColumn : kLeftColumn;
    // In landscape the top and bottom areas take column 1 alone and the side area spans rows 0 to
    // 2. In portrait they span columns 0 to 2 and the side area keeps to row 1.
    const int firstColumn = m_landscape ? kMapColumn : kLeftColumn;
    const int columns = m_landscape ? 1 : kColumnCount;
    m_grid->addWidget(m_top, kTopRow, firstColumn, 1, columns);
    m_grid->addWidget(m_centre, kMapRow, kMapColumn);
    m_grid->addWidget(m_bottom, kBottomRow, firstColumn, 1, columns);
    m_grid->addWidget(m_side, m_landscape ? kTopRow : kMapRow, sideColumn, m_landscape ? kRowCount : 1, 1);
}
