#pragma once

#include "services/ProgramSettings.h"
#include "services/UnitSettings.h"
#include "ui/Caption.h"

#include <QString>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class COptionTreeItemValue;

/// Which categories the settings page shows: all, or one alone, opened.
enum class SettingsPage { All = 0, Stakeout = 1, Alignments = 2, MapLabels = 3 };

/// What an apply step found wrong: the row to show and why. Empty while nothing is wrong.
struct SettingsError {
    COptionTreeItem* item = nullptr;
    QString message;
};

/// The ten categories of the program settings: their rows, bound to a copy of the settings, and the steps
/// that apply that copy. A category that the page leaves out has no rows, and its step does nothing.
struct SurfaceTY;

class SettingsCategories {
public:
    SettingsCategories();

    /// Builds the categories in their order and gives the one to open, if the page shows one alone.
    COptionTreeItem* build(COptionTree& tree, SettingsPage page);
    /// Runs every apply step, even after one has found an error; the first error found is kept, except
    /// that a later step's error in the same category replaces it. Gives the captions of the options whose
    /// change takes effect only at the next start, of those that were changed; empty when none was.
    QStringList apply(SettingsError& error);

    /// The copy being edited, for tests.
    [[nodiscard]] const ProgramSettings& draft() const { return m_draft; }

private:
    void buildDisplay(COptionTree& tree);
    void buildKeypad(COptionTree& tree);
    void buildPointIds(COptionTree& tree);
    void buildMapLabels(COptionTree& tree);
    void buildUnits(COptionTree& tree);
    void buildMeasuring(COptionTree& tree);
    void buildGnss(COptionTree& tree);
    void buildStakeout(COptionTree& tree);
    void buildAlignments(COptionTree& tree);
    void buildGeneral(COptionTree& tree);

    void applyDisplay(QStringList& waiting);
    void applyPointIds(SettingsError& error, QStringList& waiting);
    void applyMapLabels();
    void applyUnits(SettingsError& error);
    void applyStakeout(QStringList& waiting);

    void chooseKeypadColour(bool text);
    /// Takes an angle unit or form chosen in the list, with a precision that suits it.
    void chooseAngleUnit(UnitAngle unit);
    /// Fills the six unit rows again from the working units, so that form and precision fit the unit.
    void RefillUnitCombos();
    void updateDependentRows();

    ProgramSettings m_draft;
    UnitSettings m_units;
    StationFormat m_stationShown = StationFormat::Thousands;
    StationFormat m_stationBefore = StationFormat::Thousands;
    bool m_showDisplay = true;
    // The alignment labels are unsigned in the settings.
    int m_labelInterval = 0;
    int m_labelAngle = 0;
    int m_labelSize = 1;
    // The surface to stake, as a place in m_surfaces; -1 for none.
    std::vector<SurfaceTY*> m_surfaces;
    int m_surface = -1;

    COptionTreeItem* m_display = nullptr;
    COptionTreeItem* m_keypad = nullptr;
    COptionTreeItem* m_pointIds = nullptr;
    COptionTreeItem* m_mapLabels = nullptr;
    COptionTreeItem* m_unitsRoot = nullptr;
    COptionTreeItem* m_measuring = nullptr;
    COptionTreeItem* m_gnss = nullptr;
    COptionTreeItem* m_stakeout = nullptr;
    COptionTreeItem* m_alignments = nullptr;
    COptionTreeItem* m_general = nullptr;

    COptionTreeItemCheckBox* m_caseSensitive = nullptr;
    COptionTreeItemEdit* m_rangeMin = nullptr;
    COptionTreeItemEdit* m_interval = nullptr;
    COptionTreeItemCheckBox* m_dxfSelect = nullptr;
    COptionTreeItemComboBox* m_lengthUnit = nullptr;
    COptionTreeItemComboBox* m_lengthForm = nullptr;
    COptionTreeItemComboBox* m_lengthPrec = nullptr;
    COptionTreeItemComboBox* m_angleUnit = nullptr;
    COptionTreeItemComboBox* m_angleForm = nullptr;
    COptionTreeItemComboBox* m_anglePrec = nullptr;
    COptionTreeItemValue* m_scale = nullptr;
    COptionTreeItemEdit* m_refPoint = nullptr;
    COptionTreeItemEdit* m_refLine1 = nullptr;
    COptionTreeItemEdit* m_refLine2 = nullptr;
    COptionTree* m_tree = nullptr;
};
