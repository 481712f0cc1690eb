#pragma once

#include "ui/dialogs/CZVDialog.h"

class ColourGrid;

/// Picks one colour of the palette, for the keypad's text or its keys. Red is proposed.
class CDlgKeyPadColor : public CZVDialog {
    Q_OBJECT

public:
    CDlgKeyPadColor();

    [[nodiscard]] int colourIndex() const;
    [[nodiscard]] QColor colour() const;

private:
    ColourGrid* m_grid;
};
