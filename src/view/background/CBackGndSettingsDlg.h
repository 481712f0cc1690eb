#pragma once

#include "ui/dialogs/CZVDialog.h"
#include "view/background/BackgroundLayers.h"

/// A drawing's or an image's settings: whether a drawing is drawn; an image's size, corners and percent.
class CBackGndSettingsDlg : public CZVDialog {
    Q_OBJECT

public:
    CBackGndSettingsDlg(BackgroundLayers& layers, const BackgroundLayers::Layer& layer);

protected:
    void OnOK() override;

private:
    BackgroundLayers& m_layers;
    const BackgroundLayers::Layer& m_layer;
    bool m_draw;
    double m_percent;
};
