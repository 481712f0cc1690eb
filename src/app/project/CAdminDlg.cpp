#include "app/project/CAdminDlg.h"

#include "app/menu/icons.h"
#include "app/menu/texts.h"
#include "app/project/texts.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"

#include <QBoxLayout>

CAdminDlg::CAdminDlg() : CZVDialog(Text::AdminTitle)
{
    useCloseButtonOnly();
    addContent<CStaticEx>(title() + u": "_s + CLoadStr(Text::TsOptionPresent), Theme::FontRole::Bold)
        ->SetTextColor(Theme::kGood);

    // There is nothing to unlock while the mode is on.
    auto* code = addContent<CEditEx>();
    code->setPlaceholderText(CLoadStr(Text::AdminCode));
    code->setEchoMode(QLineEdit::Password);
    code->setEnabled(false);

    CTYBaseApp& app = CTYBaseApp::instance();
    addContent<CBtn>(Text::MenuOptions, Icon::MenuOptions)
        ->onTap([&app] { app.RunTool(Tool::ProgramSettings); })
        ->setEnabled(app.HasTool(Tool::ProgramSettings));
    content().addStretch();
}
