#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "ui/dialogs/CZVDialog.h"

class CEditEx;

/// Creates a target, or edits one: name, type, picture and prism constant. For the families whose constants
/// lie 34.4 mm above the absolute constant, the constant can be typed in either form.
class CNewTargetDlg : public CZVDialog {
    Q_OBJECT

public:
    /// A new target, which OK adds to `list`.
    CNewTargetDlg(CTargetCollection& list, TargetFamily family);
    /// Edits `target`; with `renaming` the name may change and must differ from every other target's.
    CNewTargetDlg(const CTarget& target, bool renaming, TargetFamily family);

    /// The record worked on; for a new target, what was added.
    [[nodiscard]] const CTarget& GetTarget() const { return m_target; }

protected:
    void OnOK() override;

private:
    void build();
    void constantTyped(bool absolute);
    void showConstants();
    /// Tells why OK was refused, under the target caption, and puts the focus on `field`.
    void refuseTarget(CEditEx* field, const QString& message);
    [[nodiscard]] bool hasAbsoluteForm() const;

    CTargetCollection* m_list = nullptr;
    CTarget m_target;
    TargetFamily m_family;
    bool m_new;
    bool m_renaming;

    QString m_name;
    QString m_constant;
    QString m_absolute;
    TargetType m_type = TargetType::Prism;
    TargetIcon m_icon = TargetIcon::UserDefined;
    CEditEx* m_nameField = nullptr;
    CEditEx* m_constantField = nullptr;
    CEditEx* m_absoluteField = nullptr;
};
