#pragma once

#include "gnss/data/G2DataFileList.h"
#include "ui/dialogs/CZVDialog.h"

#include <optional>

class CGridCtrl;
class COptionTree;
class G2;

/// Raw logging for receivers that keep it as numbered recordings: lists them, and edits one recording's
/// state, name, format, interval and automatic start, which go back to the receiver.
class CGPSDlgLogCtrlCHC : public CZVDialog {
    Q_OBJECT

public:
    /// The models that log so.
    static constexpr quint32 kModels[] = {0x10000020, 0x80080004, 0x80100008,
                                          0x80440001, 0x80440004, 0x80810001};
    [[nodiscard]] static bool servesModel(quint32 code);

    explicit CGPSDlgLogCtrlCHC(G2& manager);

protected:
    void OnInitDialog() override;
    /// On the list: edits the chosen recording. In the editor: writes it to the receiver.
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Mode { List, Edit };
    void SetMode(Mode mode);
    void FillRecordingList();
    void FillRecordingEditor();
    void UpdateButtons();
    [[nodiscard]] std::vector<G2DataFileCHC>* recordings() const;

    G2& m_manager;
    Mode mode = Mode::List;
    std::optional<size_t> selected;
    G2DataFileCHC m_editing;
    CGridCtrl* m_grid;
    COptionTree* m_tree;
};
