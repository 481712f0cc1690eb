#pragma once

#include "gnss/profiles/G2CorrectionServerList.h"
#include "ui/dialogs/CZVDialog.h"

#include <optional>

class CBtn;
class CGridCtrl;
class COptionTree;
class COptionTreeItemCheckBox;
class COptionTreeItemEdit;

/// The user's correction servers of one kind, to choose one, add, edit and delete them. Changes reach the
/// list at once, and "Settings.xml" is written however the dialog ends.
class CGPSDlgCorrectionServers : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgCorrectionServers();

    /// Shows the servers of the type; the chosen server, or nothing when cancelled.
    [[nodiscard]] std::optional<G2CorrectionServer> SelectServer(CorrectionServerType type);

    /// Why an intRTK server's ids cannot be used; empty when they can.
    [[nodiscard]] static Caption CheckIntRtk(const G2CorrectionServer& server);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Mode { List, Edit, New };

    void SetMode(Mode mode);
    void FillGrid();
    void BuildEditor();
    /// The editor's values in a copy of the server; nothing, after a message, when they cannot be used.
    [[nodiscard]] std::optional<G2CorrectionServer> ReadEditor();
    void EnableButtons();
    void onNew();
    void onDelete();

    G2CorrectionServerList& m_list;
    CorrectionServerType m_type = CorrectionServerType::None;
    Mode m_mode = Mode::List;
    int m_chosen = -1; ///< list position of the chosen server
    G2CorrectionServer m_edited;
    CGridCtrl* m_grid;
    COptionTree* m_tree;
    CBtn* m_new;
    CBtn* m_edit;
    CBtn* m_delete;
    COptionTreeItemEdit* m_description = nullptr;
    COptionTreeItemEdit* m_address = nullptr;
    COptionTreeItemEdit* m_port = nullptr;
    COptionTreeItemCheckBox* m_gga = nullptr;
    COptionTreeItemEdit* m_user = nullptr;
    COptionTreeItemEdit* m_password = nullptr;
    COptionTreeItemEdit* m_userId = nullptr;
    COptionTreeItemEdit* m_stationId = nullptr;
};
