#pragma once

#include "features/gis/GisFeature.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CFeatureDB;
class CGridCtrl;

/// Chooses the GIS feature type of a point or figure and takes its attribute values, which the feature
/// library then holds as its current values. The store that follows writes them.
class CFeatureDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `feature` is shown with its current values, and `recordFound` says that they are those of the stored
    /// record. Without a feature, the one named `preselectName` is offered, with nothing entered yet.
    CFeatureDlg(CFeatureDB& database, FeatureList list, const QString& title, int feature, bool recordFound,
                const QString& preselectName = {});

    /// The feature chosen on OK, or CFeatureDB::kNoFeature.
    [[nodiscard]] int GetChosenFeature() const { return m_chosen; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    [[nodiscard]] GisFeature* currentFeature() const;
    [[nodiscard]] bool valuesShown(const GisFeature& feature) const;
    void FillAttributeGrid();
    void OnFeatureChanged();
    void OnDefaults();
    void OnShowValues();
    /// Checks a row and takes its value. False after the user was told why not.
    bool takeRow(int row, GisAttribute& attribute);

    CFeatureDB& m_database;
    FeatureList m_list;
    int m_initial;
    QString m_preselect;
    QString m_recordName;
    QString m_shownName;
    int m_chosen;
    CComboEx* m_combo;
    CGridCtrl* m_grid;
};
