#pragma once

#include "ui/dialogs/CTextDlg.h"

/// Shows a text file, or the end of it when it is very long. A file that does not exist yet shows as empty.
class CDlgResults : public CTextDlg {
    Q_OBJECT

public:
    /// Without a title the dialog is called "Results".
    explicit CDlgResults(const Caption& title = {}, const QString& helpPage = {});

    void SetFile(const QString& path) { m_path = path; }

protected:
    void OnInitDialog() override;

private:
    QString m_path;
};
