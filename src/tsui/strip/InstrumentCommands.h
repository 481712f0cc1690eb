#pragma once

#include "instrument/protocols/InstrumentState.h"

#include <QPointer>

#include <optional>

class CBtn;
class CT2DialogBar;

/// The everyday instrument controls of the strip: search, tracking, target, settings and connect. Each
/// blocks the UI thread under the driver's progress window while the instrument works.
class InstrumentCommands {
public:
    explicit InstrumentCommands(CT2DialogBar& strip) : m_strip(strip) {}

    /// Searches for the prism; `right` is the direction of the left and right buttons. A tap while the
    /// instrument tracks stops tracking, and the next search first looks whether the prism is in view; a
    /// double tap then offers a power search.
    void search(std::optional<bool> right);
    /// Continuous measuring on models that have it; else whether the map follows the prism.
    void toggleTracking();
    /// For a key: turns the measure program's tracking the other way, on a model that has the program, with a
    /// link and a set-up station.
    void switchTrackingProgram();
    /// The target manager; on OK the target and its EDM mode go to the instrument.
    void chooseTarget();
    void showSettings();
    /// The instrument's switches, for keys: each turns its switch the other way, where the model has it.
    void toggleLaserPointer();
    void toggleAtr();
    void toggleGuideLight();
    /// For keys: the level while the instrument reads its angles, the joystick on a motorised model.
    void openLevel();
    void openJoystick();
    /// Makes the n-th target, from 0, of those offered for the instrument the target of the side that the
    /// current measurement mode measures, with its prism constant. False when there are fewer.
    bool selectTarget(int n);
    void connectInstrument();

    /// Shows the two search buttons, or the one that shows a search under way. The buttons' tips and
    /// pictures say whether the instrument is locked on the prism, and a sound tells each change.
    void refreshSearchFaces();
    /// For a new face: no search runs.
    void reset();

private:
    void runSearch(bool afterTracking, std::optional<bool> right);
    void runPowerSearch();

    CT2DialogBar& m_strip;
    bool m_searching = false;
    bool m_inSearchCommand = false;
    bool m_secondTap = false;
    bool m_checkTrackingFirst = false;
    /// What the search buttons show, and the left one of the buttons that show it. Buttons made anew take
    /// their face in silence.
    TrackingState m_searchFace = TrackingState::Off;
    QPointer<CBtn> m_facedButton;
};
