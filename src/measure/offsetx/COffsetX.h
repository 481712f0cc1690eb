#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/controls/CZVToolbar.h"

#include <array>
#include <optional>

class CBtn;
class CEditEx;
class ValueField;

/// The offset intersection strip: two known points, each with a direction and a sideways offset (positive
/// to the right), give two lines; the strip draws them and their intersection while the user types, and
/// stores the intersection. The frame keeps the strip, so its values stay for the next use.
class COffsetX : public CZVToolbar {
    Q_OBJECT

public:
    COffsetX();

    /// Called each time the frame shows the strip.
    void Initialize();
    /// The point where the two lines meet, when all six values are given and the lines are not parallel.
    [[nodiscard]] const std::optional<Pnt>& result() const { return m_result; }
    /// Hands a picked point to the line that the pick was for (0 or 1).
    void SetPickedPoint(int which, const QString& name);
    /// Stores the intersection through the store dialog and journals it; false when nothing was stored.
    bool Store();

    void OnCancel() override;

private:
    struct Line {
        Pnt point; ///< undefined until a project point is named
        double direction = kUndefined;
        double offset = kUndefined;
        CEditEx* name = nullptr;
        ValueField* directionField = nullptr;
        ValueField* offsetField = nullptr;
    };

    void addLine(int which);
    void readName(int which);
    void pick(int which);
    void UpdateTexts();
    void Redraw(bool clearOnly);

    std::array<Line, 2> m_lines;
    std::optional<Pnt> m_result;
    CBtn* m_store = nullptr;
};
