#pragma once

#include "measure/resection/CResection.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;
class CEditEx;
class CStaticEx;
class ValueField;
struct MapPick;

/// The strip of the resection mode: the known point that the next shot is to, the instrument height, the
/// result of the resection so far, its observation list and the way to store the station and set up on it.
/// Every shot measured in the mode is added as an observation and the resection computed again.
class CResectionToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CResectionToolbar();

    /// The strip of the main window, while it has one.
    [[nodiscard]] static CResectionToolbar* find();

    /// A new resection: no observations; the instrument height stays from the last one.
    void Start();
    /// A shot measured to the current known point.
    void AddShot(const Shot& shot);
    /// Whether a known point is named, so that a shot can be measured.
    [[nodiscard]] bool HasCurrentPoint() const { return !m_currentPoint.isEmpty(); }
    [[nodiscard]] const CResection& resection() const { return m_resection; }

    void OnCancel() override;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recompute();
    void DrawSketch(bool hide);
    void OnPointChanged();
    /// The map prompt and a point pick, for the known point of the next shot.
    void askForPoint();
    void OnPointPicked(const MapPick& pick);
    void OnHeightEntered(double height);
    void OnList();
    void OnStore();
    /// The journal of a stored resection: the known points, the observations used and the errors.
    void JournalResection(const Pnt& station) const;
    /// Hands the stored station to the setup; false when the mode is to end.
    [[nodiscard]] bool ConfirmSetup(const Pnt& station);
    void endMode();

    CResection m_resection;
    QString m_currentPoint;
    CStaticEx* m_result;
    CEditEx* m_point;
    ValueField* m_height;
    CBtn* m_store;
    CBtn* m_list;
    /// A height typed here holds from one resection to the next.
    bool m_heightTyped = false;
};
