#pragma once

#include "model/dialogs/store/CPntEditAdvanced.h"
#include "platform/geometry/Pnt.h"
#include "services/StoreOptions.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <map>

class CComboEx;
class CStaticEx;
class CEditEx;
class CodeField;
class ValueField;
struct G2DataStatistics;
struct Shot;

/// The store and edit point dialog: the road by which a measured, computed or typed point reaches the
/// project. It lets the user correct the point, resolves a clash of names, stores it and adds it to the
/// active figure. The caller journals it. A project must be open.
class CDlgEditPnts : public CZVDialog {
public:
    /// What the user chose under "Store as". Average leaves the observation to the caller: nothing is stored.
    enum class Mode { Point, Traverse, Average };
    enum class Observation { None, Gnss, TotalStation };

    CDlgEditPnts();

    /// Shows `point`: as a new point unless it is linked to a stored one. On success it holds what the user
    /// confirmed. With a `shot` or an `occupation` the user can correct the target or antenna height, which
    /// changes them too. Without a caption the title says whether the point is new.
    bool EditStorePoint(Pnt& point, StoreFlags flags, Shot* shot = nullptr,
                        G2DataStatistics* occupation = nullptr, const Caption& caption = {});
    /// Stores and journals typed points until the user cancels. Returns how many new ones there are.
    int KeyInPoints();

    /// Withholds the button that shows a stored point's averaged observations.
    void SetShowAveraging(bool show) { m_showAveraging = show; }
    /// What "Store as" offers first when it lists it; the first entry otherwise.
    void SetInitialMode(Mode mode) { m_initialMode = mode; }

    // How the last run ended

    [[nodiscard]] Mode GetMode() const { return m_mode; }
    /// With Mode::Average: the point's name is that of the stored point to average into. Otherwise the user
    /// has yet to pick one.
    [[nodiscard]] bool GetAveragedIntoExisting() const { return m_averagedIntoExisting; }
    [[nodiscard]] Observation observation() const { return m_observation; }
    [[nodiscard]] bool antennaHeightChanged() const { return m_antennaHeightChanged; }

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void focusFirstControl() override;

private:
    // Preparing
    void addFields();
    void addButtons();
    void prepareNewPoint();
    void prepareStoredPoint(const CgPoint& stored);
    [[nodiscard]] bool acceptsExistingPoint(Pnt& point);
    void setUpBottomButtons();
    void fillModes();
    void applyControlRules();
    void refreshLineButtons();
    void RefreshFields();

    // Editing
    [[nodiscard]] double observedHeight() const;
    void applyHeight(double height);
    void applyAntennaHeight(double height);
    void toggleLineMode(FigureLineMode mode);
    void chooseCode();
    void editNote();
    void editAdvanced();
    void reviewAverage();
    void showObservation() const;
    void editGisAttributes();
    /// The attributes entered in this dialog go with the point's name as it is now.
    void followNameWithGisAttributes();

    // Storing
    [[nodiscard]] bool ResolvePointNameConflict();
    [[nodiscard]] bool checkName();
    void offerNewCode() const;
    [[nodiscard]] bool store();

    [[nodiscard]] bool has(StoreFlags flags) const { return m_flags.testAnyFlags(flags); }

    Pnt m_point;
    PointAttributes m_attributes;
    StoreFlags m_flags;
    Shot* m_shot = nullptr;
    G2DataStatistics* m_occupation = nullptr;
    Observation m_observation = Observation::None;
    Mode m_mode = Mode::Point;
    Mode m_initialMode = Mode::Point;
    bool m_overwrite = false;
    bool m_averagedIntoExisting = false;
    bool m_antennaHeightChanged = false;
    bool m_showAveraging = true;
    QString m_gisAttributesFor; ///< The name under which GIS attributes were entered; empty for none.

    CEditEx* m_name = nullptr;
    CodeField* m_code = nullptr;
    std::array<ValueField*, 3> m_coordinates{};
    ValueField* m_height = nullptr;
    CStaticEx* m_noAntennaModel = nullptr;
    CComboEx* m_modes = nullptr;
    CBtn* m_chooseCode = nullptr;
    CBtn* m_note = nullptr;
    CBtn* m_gisAttributes = nullptr;
    CBtn* m_advanced = nullptr;
    CBtn* m_information = nullptr;
    CBtn* m_averaging = nullptr;
    std::map<FigureLineMode, CBtn*> m_lineButtons;
};
