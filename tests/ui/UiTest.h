#pragma once

#include "support/FakeShell.h"
#include "support/Testing.h"
#include "support/ui/ScreenDriver.h"
#include "ui/dialogs/CZVDialog.h"
#include "ui/units/CSurveyUtility.h"

/// A dialog that a test fills with the controls it is about.
class BlankDlg : public CZVDialog {
public:
    using CZVDialog::addContent;
    using CZVDialog::form;
};

/// Default settings, metric units and a blank dialog.
struct UiTest : testing::Test {
    FakeApp app;
    CSurveyUtility utility;
    BlankDlg blank;
    ScreenDriver ui;
};
