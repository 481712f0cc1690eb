#pragma once

#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;
class CEditEx;
struct CgPoint;

/// The strip of a point tapped on the map: it names and marks the point and offers what can be done with it.
/// A project point can be stepped through, edited, deleted and used to start other tools; a point of a
/// drawing or of a layer can be stored as a project point. The strip keeps the point by name and looks it
/// up again before each action, so a point deleted or a project changed meanwhile is never used.
class CPointTool : public CZVToolbar {
    Q_OBJECT

public:
    /// Where the shown point comes from.
    enum class Origin { Project, Drawing, Layer };

    CPointTool();

    /// Shows `pick`, a tapped point; the main frame has opened the strip.
    void ShowForPoint(const MapPick& pick);

    /// Whether the strip shows a point; for a project point, even when its name has since been changed to
    /// one that names no point.
    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] Origin origin() const { return m_origin; }
    /// The shown point's coordinates and name.
    [[nodiscard]] const Pnt& point() const { return m_point; }

    void OnCancel() override;

protected:
    void OnOrientationChanged(bool landscape) override;

private:
    /// Looks the shown name up again and updates the prompt, the marker and the buttons. Returns validity.
    bool Refresh();
    void ShowMarker(bool clear = false);
    void UpdateButtons();
    /// The shown project point, looked up by name; null when there is none (any more).
    [[nodiscard]] const CgPoint* projectPoint() const;
    /// A typed id that names no point: says so, and the tool stays up for another one.
    bool refusesUnknownId(TextId title) const;
    void moveTo(const QString& name);
    void setBlockInsert(const SceneSegment& insert);
    /// Takes the marks off the map and asks the main frame to close the strip.
    void leave();

    void OnIdEdited();
    void OnIdCommitted();
    void OnZoom();
    void OnNext(int step);
    void OnList();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnInverse();
    void OnOffset();
    void OnDraw();
    void OnStake();
    void OnSeed();
    void OnStoreAsProjectPoint();

    Origin m_origin = Origin::Project;
    bool m_valid = false;
    Pnt m_point;
    SceneSegment m_insert; ///< the drawing's block insert the point came from, highlighted while shown

    CEditEx* m_id;
    CBtn* m_list;
    CBtn* m_inverse;
    CBtn* m_new;
    CBtn* m_edit;
    CBtn* m_delete;
    CBtn* m_offset;
    CBtn* m_draw;
    CBtn* m_zoom;
    CBtn* m_stake;
    CBtn* m_store;
    CBtn* m_previous;
    CBtn* m_next;
    CBtn* m_seed;
    CBtn* m_close;
};
