#pragma once

#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CFigures;
class CStaticEx;

/// Asks for the code and the name of a new figure, and shows the label it will carry ("EP:5").
class CDlgNewFig : public CZVDialog {
    Q_OBJECT

public:
    static constexpr int kLongestName = 32;

    explicit CDlgNewFig(const CFigures& figures);

    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& name() const { return m_name; }
    /// Takes a code and the next index among its figures.
    void SetCode(const QString& code);

protected:
    void OnInitDialog() override;

private:
    void showMembers();
    void chooseCode();

    const CFigures& m_figures;
    QString m_code;
    QString m_name;
    int m_index = 0;
    CStaticEx* m_label;
    CBtn* m_codeButton;
};
