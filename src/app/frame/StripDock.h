#pragma once

#include "app/frame/StripTable.h"

#include <QWidget>

class QGridLayout;

/// What decides which strips show.
struct StripConditions {
    ToolbarMode mode = ToolbarMode::Topo;
    bool projectOpen = false;
    bool instrument = false;  ///< there is an instrument that the instrument strip can work
    bool observation = false; ///< the read-out is switched on
    bool miniViewControl = true;
    bool miniInstrument = true;
    bool stakeGuidance = false; ///< the stake guidance covers the map
};

[[nodiscard]] bool isStripShown(const StripRow& row, const StripConditions& conditions);

/// The map with the strips of the table docked around it. In landscape the instrument strip has the full
/// height of its side; in portrait the top and bottom strips have the full width.
class StripDock : public QWidget {
public:
    explicit StripDock(QWidget* map, QWidget* parent = nullptr);

    void createStrips();
    void deleteStrips();
    void showStrips(const StripConditions& conditions, bool instrumentOnRight);

    [[nodiscard]] std::vector<QWidget*> strips() const;
    /// The strip that belongs to `mode`, or null.
    [[nodiscard]] CZVToolbar* stripOf(ToolbarMode mode) const;
    [[nodiscard]] bool isShown(StripPlace place) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Docked {
        const StripRow* row;
        CZVToolbar* strip;
    };

    [[nodiscard]] QWidget& areaFor(StripPlace place) const;
    void arrange();

    QGridLayout* m_grid;
    QWidget* m_top;
    QWidget* m_centre;
    QWidget* m_side;
    QWidget* m_bottom;
    std::vector<Docked> m_docked;
    bool m_landscape = true;
    bool m_sideOnRight = true;
};
