#pragma once

#include "features/templates/TemplateFile.h"
#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;
class CComboEx;

/// The strip that gathers points and figures tapped or windowed on the map and saves them as a template.
/// The first point gathered becomes the template's base point.
class CTemplateSaveToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CTemplateSaveToolbar();

    /// Opens the strip through the main frame with an empty selection.
    static bool Start();
    void Activate();
    /// Saves the selection to `path`, and closes the strip when that worked.
    bool SaveTo(const QString& path);

    void OnCancel() override;

    [[nodiscard]] const CTemplateFile& selection() const { return m_selection; }
    void InputCallback(const MapPick& pick);

private:
    void OnSelChangeMode();
    void OnClear();
    void OnSave();
    /// Tells the user when the file could not be written.
    bool write(const QString& path) const;
    void DrawSelection(bool removeOnly = false);
    void enableButtons();

    CTemplateFile m_selection;
    PickMode m_mode = PickMode::AreaPointsAndLines;
    CComboEx* m_modes;
    CBtn* m_clear;
    CBtn* m_save;
    CBtn* m_close;
};
