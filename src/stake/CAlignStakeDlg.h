#pragma once

#include "roads/sections/CrossSectTY.h"
#include "roads/sections/GradeSurfaceTY.h"
#include "stake/AlignStakeSection.h"
#include "ui/dialogs/CZVDialog.h"

#include <QHash>

#include <memory>
#include <optional>

class AlignmentTY;
class CAlignSectionView;
class CComboEx;
class CEditEx;
class CStaticEx;
class QWidget;
class StkManager;

/// Alignment staking: a station of a road, an offset from its centre line and the design elevation there.
/// The elevation comes from what the road settings chose: a set of cross sections, a template built into
/// a section at the station, the project's surface, or the vertical profile alone. The section at the
/// station is drawn small, with the point, and the centre-line point and the stake point are marked on
/// the map. The surveyor steps station by station and vertex by vertex, then stakes the point, or the
/// section point with its side slope. The dialog keeps a copy of the road, and what was chosen on each
/// road, so that coming back to one goes on where the surveyor left it. It lasts for the run.
class CAlignStakeDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CAlignStakeDlg(StkManager& manager);
    ~CAlignStakeDlg() override;

    /// Binds a road of the project. With `reset` it starts at the road's start with no offsets; without,
    /// it goes on with what was last chosen on that road.
    void SetAlignment(const AlignmentTY& alignment, bool reset);
    /// The project's alignment of that name has gone: the dialog no longer offers it.
    void ForgetAlignment(const QString& name);

    [[nodiscard]] const AlignStakeState& state() const { return m_state; }
    [[nodiscard]] AlignElevationSource source() const { return m_source; }
    [[nodiscard]] const CAlignSectionView& sectionView() const { return *m_view; }
    [[nodiscard]] const AlignmentTY* alignment() const { return m_alignment.get(); }
    /// The section at the current station; null when there is none.
    [[nodiscard]] const CrossSectSurfTY* section() const;

    void OnStake();
    void OnStakeSectionPoint();
    void StepStation(bool forward);
    void StepVertex(bool positive);

protected:
    void OnOK() override;
    void OnExtra() override;
    void OnCancel() override;

private:
    void buildForm();
    void LoadSection();
    void ComputeDesignPoints();
    void UpdateControls();
    void UpdateStationText();
    void RefreshGraphics(bool fit);
    void ClearMapMarkers();
    void onChanged(QWidget* field);
    void fillStationList();
    [[nodiscard]] AlignStakeSource stakeSource() const;
    [[nodiscard]] bool readyToStake();
    void OnSettings();
    void OnMap();
    void OnReferenceLine();
    void OnWholeRoad();

    StkManager& m_manager;
    std::unique_ptr<AlignmentTY> m_alignment;
    std::optional<GradeSurfaceTY> m_template;
    std::optional<CrossSectTY> m_built; ///< the template's section at the station
    AlignElevationSource m_source = AlignElevationSource::Profile;
    QString m_crossSectionSet;
    AlignStakeState m_state;
    QHash<QString, AlignStakeState> m_kept; ///< by road name
    double m_typedOffset = 0.0;             ///< the section offset as typed, signed
    QString m_stationText;
    double m_interval = 0.0;

    CStaticEx* m_info;
    CStaticEx* m_side;
    CEditEx* m_stationField;
    CComboEx* m_stationList;
    QWidget* m_sectionOffsetField;
    QWidget* m_horizontalField;
    QWidget* m_stakeOffsetField;
    QWidget* m_verticalField;
    QWidget* m_designField;
    QWidget* m_intervalField;
    QWidget* m_previousStation;
    QWidget* m_nextStation;
    QWidget* m_nextVertex;
    QWidget* m_previousVertex;
    QWidget* m_viewButtons;
    QWidget* m_referenceLine;
    CAlignSectionView* m_view;
};
