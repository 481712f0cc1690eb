#pragma once

#include "ui/controls/CZVToolbar.h"

#include <QPointer>

#include <array>

class CBtn;
class CGroupCodeEngine;
class CGroupCodePanel;
struct MapPick;

/// The strip of the group code mode: three code buttons of the current group (or the panel of up to twelve
/// over the map), the line of the current code, the group editor and the way back. While it is shown the
/// engine is active, so that every stored point takes the current code and moves it on.
class CGroupCodeToolbar : public CZVToolbar {
    Q_OBJECT

public:
    static constexpr int kCodeButtons = 3;

    CGroupCodeToolbar();
    ~CGroupCodeToolbar() override;

    /// The first item on the code buttons, kept so that the current item is on the middle one where
    /// possible and the last three items fill the buttons at the end.
    [[nodiscard]] static int firstVisibleFor(int items, int current);

    void ScrollToCurrentItem();
    void UpdateCodeButtons();
    void UpdatePanel();
    /// The offset button names the offsets in force: those of GNSS while a receiver delivers, else those of
    /// the total station.
    void UpdateOffsetCaption();
    /// The offsets dialog of the instrument in use.
    void editOffsets();

    void OnCancel() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnShow();
    void RestoreState();
    /// Offers to continue a figure tapped on the map with the current code.
    void OnFigurePicked(const MapPick& pick);
    void scroll(int by);
    void selectItem(int index);
    void editGroups();
    /// Whether the current group shows its codes on the panel.
    [[nodiscard]] bool panelOn() const;
    void showPanel(bool show);

    CGroupCodeEngine* m_engine = nullptr;
    int m_firstVisible = 0;
    QWidget* m_codeRow;
    CBtn* m_earlier;
    CBtn* m_later;
    std::array<CBtn*, kCodeButtons> m_codes{};
    CBtn* m_line;
    CBtn* m_arc;
    CBtn* m_spline;
    CBtn* m_offsets;
    QPointer<CGroupCodePanel> m_panel; ///< A child of the map, which may go first.
};
