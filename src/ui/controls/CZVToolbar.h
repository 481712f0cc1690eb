#pragma once

#include "ui/Caption.h"

#include <QFrame>

#include <optional>

class ButtonRow;
class CBtn;
class QHBoxLayout;
class QVBoxLayout;

/// The base of every tool strip: rows of controls docked beside the map.
///
///     PickStrip::PickStrip(QWidget* parent) : CZVToolbar(parent)
///     {
///         m_name = new CEditEx(EditKind::PointName);
///         addField(addRow(), Text::Point, m_name);
///         ButtonRow& buttons = addButtonRow();
///         setDefaultButton(buttons.add(Text::Ok, Icon::Ok, [this] { accept(); }));
///         buttons.add(Text::Close, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
///     }
class CZVToolbar : public QFrame {
    Q_OBJECT

public:
    explicit CZVToolbar(QWidget* parent = nullptr);

    /// Sees a key pressed while the strip is active; returns true to consume it. Enter presses the default
    /// button while it is enabled, or else commits the focused field; the key mapped to the keypad opens it.
    virtual bool PreTranslateMessage(QKeyEvent& key);

    /// The strip's cancel command. Emits closeRequested unless overridden.
    virtual void OnCancel();
    /// What the strip shows has been changed from outside it, while it is open: it shows it again.
    virtual void OnDataChanged() {}

signals:
    void closeRequested();

protected:
    /// The strip's column of rows.
    [[nodiscard]] QVBoxLayout& rows() const { return *m_rows; }
    QHBoxLayout& addRow();
    /// Buttons with small captions under their icons, wrapping in portrait.
    ButtonRow& addButtonRow();
    /// Adds a label and its field to `row`.
    static void addField(QHBoxLayout& row, const Caption& label, QWidget* field, int stretch = 1);
    void setDefaultButton(CBtn* button);
    /// Moves the focus on from `field` to the next field of the strip, as Tab would from it. For a field
    /// filled from a map tap, which has taken the focus meanwhile.
    void focusAfter(QWidget& field);

    /// Runs when the strip is first shown and whenever the screen is turned.
    virtual void OnOrientationChanged(bool /*landscape*/) {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_rows;
    CBtn* m_defaultButton = nullptr;
    std::optional<bool> m_landscape;
};
