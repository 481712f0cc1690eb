#pragma once

#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

#include <QStringList>

#include <functional>

class CBtn;
class CComboEx;

/// Picks the points to stake on the map, one by one or by a window dragged over them. Done hands them to
/// the caller in the order they were picked, each once; Close hands over nothing.
class CSTKSelectedAreaToolbar : public CZVToolbar {
    Q_OBJECT

public:
    using Done = std::function<void(const QStringList& points)>;

    CSTKSelectedAreaToolbar();

    /// Opens the strip with an empty selection. `closed` runs when the strip closes without Done.
    static bool Start(Done done, std::function<void()> closed);
    void Activate(Done done, std::function<void()> closed);
    /// One pick of the map: a project point joins the selection unless it is in it already.
    void InputCallback(const MapPick& pick);
    [[nodiscard]] const QStringList& selection() const { return m_selection; }
    void OnDone();
    void OnCancel() override;

private:
    void OnSelChangeMode();
    void DrawSelection(bool removeOnly = false);
    void enableButtons();

    Done m_done;
    std::function<void()> m_closed;
    QStringList m_selection; ///< names of project points, in pick order
    CComboEx* m_modes;
    CBtn* m_clear;
    CBtn* m_finish;
    CBtn* m_close;
};
