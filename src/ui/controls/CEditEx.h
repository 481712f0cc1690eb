#pragma once

#include "ui/Caption.h"

#include <QLineEdit>

#include <optional>

class CBtn;

/// What a field holds, which decides the tools its button offers.
enum class EditKind {
    Plain,     ///< any text; no tool button
    Digits,    ///< digits only
    Direction, ///< takes a direction from the inverse tool or the calculator
    Distance,  ///< takes a distance from the inverse tool or the calculator
    PointName, ///< takes a point picked on the map or from the list
    Elevation, ///< takes the elevation of a picked point, or the calculator's result
    Height,    ///< an instrument or target height; no tool button
};

/// The program's one-line field. A double tap, or the gesture that the settings name, opens the on-screen
/// keypad or the menu of the field's tools.
///
/// What the user types is *committed* when the focus leaves the field and before any button acts. Text set
/// from code is never committed, so a rounded display does not overwrite the exact value behind it.
class CEditEx : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditEx(EditKind kind = EditKind::Plain, QWidget* parent = nullptr);

    void Init(EditKind kind);
    [[nodiscard]] EditKind kind() const { return m_kind; }
    void SetReadOnly(bool readOnly = true);
    /// Shows `unit` at the right edge, outside the text.
    void setUnit(const QString& unit);

    /// Whether the user has changed the text since it was set or committed.
    [[nodiscard]] bool isEdited() const { return isModified(); }
    /// Hands on what the user typed, if anything. Returns false when it was refused.
    bool commit();
    /// Replaces the text as if the user had typed it, and commits it.
    bool enterText(const QString& text);

    /// Takes the answer of a tool that this field opened. An empty text means that it was cancelled.
    /// `value`, where given, is exact while the text is rounded.
    void ModeReturn(const QString& text, std::optional<double> value = {});

    /// Commits the field or list cell that has the focus. Returns false when its text was refused.
    static bool commitFocused();
    /// Whether a text was refused as a press on the screen took the focus from its field: the button that was
    /// pressed must then not act. Asking clears it; it also lapses once the events of that press are done.
    [[nodiscard]] static bool takePressRefusal();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// The user's text has been taken.
    void committed();

protected:
    /// Takes the edited text. A field that cannot read it tells the user and returns false.
    virtual bool acceptText() { return true; }
    /// Takes the exact answer of a tool. Returns false to have its text entered instead.
    virtual bool acceptToolValue(double /*value*/) { return false; }

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTools();
    void layOutTrailer();
    void queueTools();
    [[nodiscard]] int toolButtonWidth() const;

    EditKind m_kind = EditKind::Plain;
    QString m_unit;
    CBtn* m_toolButton = nullptr;
};
