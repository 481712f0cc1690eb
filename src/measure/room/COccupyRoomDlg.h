#pragma once

#include "instrument/ts/COrientate.h"
#include "measure/room/OccupyRoom.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CStaticEx;
class Form;

/// Sets the instrument up in a room without control: the user gives the instrument height, the coordinates
/// of an origin and the direction of a baseline from it, then measures the origin and a point on the
/// baseline. The second shot stores station, origin and baseline point and makes the station the current
/// setup; the dialog then shows the baseline length, and a second OK names the points and journals the
/// setup. Cancel after the shots deletes the three points and puts the previous setup back.
///
/// Ends with DialogResult::Extra to have the strip measure, Ok when the setup is finished.
class COccupyRoomDlg : public CZVDialog {
    Q_OBJECT

public:
    COccupyRoomDlg();

    /// `reset` forgets everything. Otherwise takes the next shot; true when it was the second, and the
    /// dialog should show again.
    bool ProcessShot(const Shot* shot, bool reset);

    [[nodiscard]] int shotCount() const { return m_shotCount; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    enum class Page { Input, Results, Points };

    void showPage(Page page);
    /// Stores the three points and makes the station current; false, with everything undone, on failure.
    bool setUp();
    void undoSetup();
    void compareLengths();
    void writeJournal() const;
    void refreshResults();

    double m_instrumentHeight = 0;
    Pnt m_origin;
    Pnt m_station;
    Pnt m_measuredOrigin;
    Pnt m_baselinePoint;
    std::array<Shot, 2> m_shots;
    int m_shotCount = 0;
    BaselineDirection m_direction = BaselineDirection::North;
    double m_baselineLength = kUndefined;
    double m_tapedLength = kUndefined;
    double m_difference = kUndefined;
    bool m_lengthChecked = false;
    bool m_storeBaselinePoints = true;
    Page m_page = Page::Input;
    std::array<QString, 3> m_descriptions;
    /// What the second shot replaced, for Cancel.
    COrientate m_previousSetup;
    double m_previousHeightMetres = 0;
    bool m_setUp = false;

    std::array<Form*, 3> m_pages{};
    std::array<CStaticEx*, 3> m_stationTexts{};
    CStaticEx* m_lengthText = nullptr;
    CStaticEx* m_differenceText = nullptr;
    std::array<CStaticEx*, 3> m_nameTexts{};
};
