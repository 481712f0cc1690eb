#pragma once

#include "platform/base/CProjectFiles.h"

/// The name and place of a project that is about to be created.
// PENDING(model): CNewProjEngine and CNewProjNameDlg take this one's place
struct NewProjectDraft {
    CProjectFiles files;
};
