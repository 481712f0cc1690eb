#pragma once

#include "platform/geometry/PointPattern.h"

#include <QWidget>

/// The plan of a pattern's offsets, unturned, with its two axes.
class PatternPreview : public QWidget {
    Q_OBJECT

public:
    explicit PatternPreview(QWidget* parent = nullptr);
    void setOffsets(std::vector<PatternOffset> offsets);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PatternOffset> m_offsets;
};
