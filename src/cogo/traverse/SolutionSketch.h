#pragma once

#include "platform/geometry/Pnt.h"

#include <QWidget>

#include <vector>

/// A plan, north up, of the known points and the two candidates of an intersection, each candidate named as
/// the button that chooses it, so that the choice can be made while the question covers the map.
class SolutionSketch : public QWidget {
    Q_OBJECT

public:
    /// `known` are drawn with their names, the first two `candidates` as "Solution 1" and "Solution 2".
    /// Points without plan coordinates are left out.
    SolutionSketch(std::vector<Pnt> known, std::vector<Pnt> candidates, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Pnt> m_known;
    std::vector<Pnt> m_candidates;
};
