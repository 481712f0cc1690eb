#pragma once

#include "coord/localisation/Localisation.h"
#include "ui/dialogs/CZVDialog.h"

/// Shows the similarity that a list of grid pairs gives, and switches the fitting of its scale on and off.
/// It changes `similarity` at once.
class CTransformSettingsRTSDlg : public CZVDialog {
public:
    CTransformSettingsRTSDlg(CTransSimilarity& similarity, const CTransControl& control);
};
