#pragma once

#include <QWidget>

#include <array>
#include <vector>

/// What one key shows and sends in each layer: normal, shifted and alternate.
struct KeyFace {
    static constexpr int kDefaultFontSize = 100;

    KeyFace(const QString& text, int code = 0);
    KeyFace(std::array<QString, 3> texts, std::array<int, 3> codes = {});

    std::array<QString, 3> text;
    std::array<int, 3> code;
    int fontSize = kDefaultFontSize; ///< in tenths of a point
};

struct KeypadKey {
    KeyFace face;
    int col = 0;
    int row = 0;
    int colSpan = 1; ///< a key with a span of 0 is neither drawn nor hit
    int rowSpan = 1;
    QColor colour; ///< the keypad colour of the settings when invalid
};

/// A grid of touch keys. It knows the shift and symbol keys; what any other key means is its owner's
/// business.
class CKeypadControl : public QWidget {
    Q_OBJECT

public:
    // The codes that the control acts on. Shift and alternate stay on until their key is tapped again.
    static constexpr int kShiftCode = 7;
    static constexpr int kAlternateCode = 8;
    static constexpr int kFillerCode = 13; ///< keeps cells free for a control of the owner

    static constexpr QColor kBackground{0x14, 0x14, 0x14};

    explicit CKeypadControl(QWidget* parent = nullptr);

    void SetGrid(int columns, int rows);
    void AddKey(const KeypadKey& key);
    void ClearKeys();

    [[nodiscard]] int keyCount() const { return static_cast<int>(m_keys.size()); }
    // In the current layer; empty or 0 when there is no such key.
    [[nodiscard]] QString GetKeyText(int index) const;
    [[nodiscard]] int GetKeyCode(int index) const;
    [[nodiscard]] QRect keyRect(int index) const;
    /// A block of cells; empty while there is no room for the grid.
    [[nodiscard]] QRect CellRect(int col, int row, int colSpan, int rowSpan) const;

    void SetShiftState(bool on);
    /// The alternate layer wins over the shifted one.
    void SetAltState(bool on);

signals:
    void keyTapped(int index);
    /// The cells have moved: place controls over filler keys again.
    void cellsMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kNoKey = -1;

    [[nodiscard]] int layer() const;
    [[nodiscard]] int keyAt(QPoint position) const;
    void paintKey(QPainter& painter, int index) const;
    void setPressed(int index);

    std::vector<KeypadKey> m_keys;
    int m_columns = 0;
    int m_rows = 0;
    int m_pressed = kNoKey;
    bool m_shift = false;
    bool m_alternate = false;
    QColor m_keyColour;
    QColor m_textColour;
};
