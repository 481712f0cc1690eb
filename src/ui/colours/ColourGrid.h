#pragma once

#include <QListWidget>

/// The palette as a grid of swatches, one of which is selected.
class ColourGrid : public QListWidget {
    Q_OBJECT

public:
    explicit ColourGrid(QWidget* parent = nullptr);

    void setColourIndex(int index) { setCurrentRow(index); }
    [[nodiscard]] int colourIndex() const { return currentRow(); }
};
