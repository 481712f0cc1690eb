#pragma once

#include "ui/dialogs/CZVDialog.h"

class QTextBrowser;

/// Shows a help page of the program in the program itself, so that help needs no other program on the
/// controller. Links between the pages are followed.
class CHelpDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `path` is the page's file.
    explicit CHelpDlg(const QString& path);

    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    QTextBrowser* m_page;
};
