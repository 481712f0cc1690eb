#pragma once

#include "coord/CGPSPosition.h"
#include "coord/engine/CGeocsCollection.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CEditEx;
class CGridCtrl;
class CStaticEx;

/// Chooses a coordinate system and a geoid. OK accepts only a pair that positions can be converted with.
class CGeoSelectDlg : public CZVDialog {
public:
    using Selection = CGPSPosition::System;
    enum class Offer { Projected, AlsoGeographic };

    explicit CGeoSelectDlg(Selection initial, Offer offer = Offer::Projected);

    [[nodiscard]] const Selection& GetSelection() const { return m_selection; }

    /// What a new project starts with.
    [[nodiscard]] static Selection defaultSelection();
    /// Makes it the open project's, journals it, and keeps it as the default and among the recent systems.
    static void ApplySelection(const Selection& selection);
    /// Runs the dialog for the open project and applies the choice.
    static bool chooseForJob();

protected:
    void OnOK() override;
    void OnExtra() override;

private:
    enum class Group { Recent, Utm84, Utm83, User, All };

    QList<CoordSysEntry> entriesOf(Group group) const;
    void fillSystems();
    void showChosenSystem();
    void fillGeoids();
    void chooseGeoid();

    Selection m_selection;
    Offer m_offer;
    Group m_group = Group::Recent;
    QList<CoordSysEntry> m_entries;
    QList<GeoidChoice> m_geoids;
    CEditEx* m_search;
    CComboEx* m_geoid;
    CStaticEx* m_chosen;
    CGridCtrl* m_list;
};
