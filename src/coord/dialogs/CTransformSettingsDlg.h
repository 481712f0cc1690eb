#pragma once

#include "coord/dialogs/PositionRows.h"
#include "coord/localisation/Localisation.h"
#include "ui/dialogs/CZVDialog.h"

/// Edits the job's localisation method, its parameters and the scale factors. The job changes only on OK.
class CTransformSettingsDlg : public CZVDialog {
public:
    CTransformSettingsDlg();

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void addMethodRows();
    void addSimilarityRows();
    void addHelmertRows();
    void addScaleRows();
    /// A field that shows `value` multiplied by `factor`.
    ValueField* addScaled(const QString& label, double& value, double factor, int decimals);
    CBtn* addButton(TextId caption, IconId icon, const std::function<void()>& action);
    void showWhen(const std::function<bool()>& condition, const QList<QWidget*>& rows);

    bool isFitted() const;
    void recalculate();
    void resetParameters();
    void computeFactorsAtPoint();
    void computeFactorsAtGnssPosition();

    Localisation m_work;
    bool m_modified = false; ///< a button was used
};
