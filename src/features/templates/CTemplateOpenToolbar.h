#pragma once

#include "features/templates/TemplateFile.h"
#include "services/MapPick.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;
class CEditEx;

/// The strip that inserts a template: it reads a ".tpl" file, shows it on the map placed on a target point
/// with a rotation, lets the surveyor choose which template point stands on the target, and inserts it.
class CTemplateOpenToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CTemplateOpenToolbar();

    /// Opens the strip through the main frame and asks for the file. False when none was read; the strip
    /// is then closed again.
    static bool Start();
    /// Asks for the file and reads it into the strip; false, with the strip closing, when none was read.
    bool Activate();
    /// Reads this file in place of asking for one.
    bool ActivateWith(const QString& path);

    void OnCancel() override;

    [[nodiscard]] const CTemplateFile& templ() const { return m_template; }

private:
    void SetStep(int step);
    void OnChangePoint();
    void OnChangeRotation();
    void InputCallback(const MapPick& pick);
    void RefreshFields();
    void DrawPreview(bool removeOnly = false);
    void OnUpdateNext();
    void OnNext();
    void place();

    CTemplateFile m_template;
    int m_step = 1;
    std::optional<Pnt> m_target;
    double m_rotation = 0;
    CEditEx* m_point;
    CEditEx* m_rotationField;
    CBtn* m_next;
    CBtn* m_close;
};
