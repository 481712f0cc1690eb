#pragma once

#include "model/points/PointCriteria.h"
#include "ui/dialogs/CZVDialog.h"

/// Finds project points by name, distance, coordinates and code. The criteria stay from one search to the
/// next. It ends with OK only when something was found, or is to be picked on the map.
class CFindDlg : public CZVDialog {
public:
    enum class Purpose {
        SelectRows,       ///< The caller reads matches().
        AddToStakingList, ///< Matches that are not listed yet are put on the staking list.
    };

    explicit CFindDlg(Purpose purpose);

    [[nodiscard]] const QStringList& matches() const { return m_matches; }
    /// The user wants to pick the points for the staking list on the map; nothing was searched.
    [[nodiscard]] bool picksOnMap() const { return m_criteria.kind == PointCriteria::Kind::PickOnMap; }
    [[nodiscard]] const PointCriteria& criteria() const { return m_criteria; }
    /// The criteria of the last search, kept for the next one (the code filter among them).
    [[nodiscard]] static const PointCriteria& lastCriteria();

    DialogResult DoModal() override;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void addPageButtons();
    void addNamePage();
    void addCoordinatePage();
    void addCodePage();
    void ShowPage();

    Purpose m_purpose;
    PointCriteria& m_criteria;
    QStringList m_matches;
    std::vector<CBtn*> m_pageButtons;
    std::vector<Form*> m_pages;
};
