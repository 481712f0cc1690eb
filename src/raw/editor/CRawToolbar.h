#pragma once

#include "raw/editor/RawEditSession.h"
#include "ui/dialogs/CZVDialog.h"

class ButtonRow;
class CBtn;
class CEditEx;
class CGridCtrl;
class CKRVControl;
class QBoxLayout;

/// The raw file editor: the journal line by line, with one line editable at a time, heights or notes put in,
/// and the project recomputed from the edited journal. Each accepted change is saved at once, after a backup.
/// The map shows the station, backsight and points of the selected line.
class CRawToolbar : public CZVDialog {
    Q_OBJECT

public:
    CRawToolbar();
    ~CRawToolbar() override;

    /// Asks for a comment and journals it as a note; false when the user cancelled.
    static bool AddRawFileComment();

protected:
    void OnInitDialog() override;
    /// Shows or hides the map.
    void OnOK() override;
    void OnExtra() override;
    void OnCancel() override;
    void OnOrientationChanged(bool landscape) override;

private:
    void FillFromJournal();
    void startEdit(RawEditSession::Edit edit);
    void acceptEdit();
    void cancelEdit();
    void ShowSelection();
    void drawPreview(int row);
    void UpdateControls();

    RawEditSession m_session;
    ButtonRow* m_browseButtons;
    ButtonRow* m_editButtons;
    CBtn* m_editLine;
    CBtn* m_insertHeights;
    CBtn* m_insertLine;
    CBtn* m_appendLine;
    CEditEx* m_edit;
    QBoxLayout* m_area;
    CGridCtrl* m_grid;
    CKRVControl* m_preview;
    bool m_showPreview = false;
    bool m_previewPlaced = false; ///< a line has placed the preview's view

    QString m_savedNextPointId;
};
