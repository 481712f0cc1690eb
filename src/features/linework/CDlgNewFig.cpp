#include "features/linework/CDlgNewFig.h"

#include "features/automap/CDlgAutomapList.h"
#include "features/linework/CFigures.h"
#include "features/linework/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/automap/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"

CDlgNewFig::CDlgNewFig(const CFigures& figures)
    : CZVDialog(Text::NewFigureTitle, "New_Figure.htm"), m_figures(figures)
{
    m_label = form().addReadout(Text::NewFigureLabel);
    m_codeButton = form().addRow(Text::FigureColumnCode, new CBtn);
    m_codeButton->onTap([this] { chooseCode(); });
    CEditEx* name = form().addText(Text::NewFigureName, m_name);
    name->setMaxLength(kLongestName);
    form().onChange([this] { showMembers(); });
}

void CDlgNewFig::OnInitDialog()
{
    const FigInfo* active = m_figures.activeFigure();
    SetCode(active && !active->code.isEmpty() ? active->code : CTYBaseApp::instance().GetTopoCode());
}

void CDlgNewFig::SetCode(const QString& code)
{
    m_code = AutomapCollectionTY::isNoCodeText(code) ? QString() : code;
    m_index = m_figures.NextIndexForCode(m_code);
    showMembers();
}

void CDlgNewFig::showMembers()
{
    m_label->setText(u"%1:%2"_s.arg(m_code).arg(m_index));
    const bool noCode = m_code.trimmed().isEmpty();
    m_codeButton->setText(noCode ? CLoadStr(Text::DefaultFeatureName) : m_code);
}

void CDlgNewFig::chooseCode()
{
    if (const std::optional<QString> chosen = CDlgAutomapList::chooseCode(m_code))
        SetCode(*chosen);
}
