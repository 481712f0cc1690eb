#pragma once

#include "instrument/protocols/InstrumentState.h"

#include <QPoint>

/// Turns the instrument's tilt into an electronic bubble: its position, its texts and the tolerance check.
class CLevelBubbleLogic {
public:
    struct Geometry {
        double fullScale = 8.0 / 60; ///< degrees of tilt at the rim of the circle
        double barScale = 3.5 / 60;  ///< degrees at the end of a bar, at a sensitivity of 30"
        int circleRadius = 60;       ///< pixels
        int barLength = 10;          ///< pixels for each division of the vial
        bool fineDisplay = false;    ///< seconds are shown to the nearest half
    };

    /// In pixels from the centre.
    struct Bubble {
        QPoint circle;
        QPoint bars;
    };

    void SetGeometry(const Geometry& geometry) { m_geometry = geometry; }
    /// For a display on the far side of the instrument.
    void SetInvert(bool invert) { m_invert = invert; }
    [[nodiscard]] bool isInverted() const { return m_invert; }
    /// Takes the driver's latest tilt.
    void RefreshFromInstrument();

    /// Whether the tilt is corrected by the compensator. A model that cannot switch its compensator off
    /// always counts as on; nothing counts as on before the first refresh.
    [[nodiscard]] bool IsCompensatorOn() const;
    /// Both tilt components, or the compensator off: there is something to show.
    [[nodiscard]] bool HasValidData() const;
    /// A tilt that the bubble can show and the tolerance check can judge.
    [[nodiscard]] bool IsTiltAvailable() const;
    /// `tolerance` in arc minutes, either way. False without a tilt.
    [[nodiscard]] bool CheckTolerance(double tolerance) const;
    [[nodiscard]] bool IsTilt1Out(double tolerance) const;
    [[nodiscard]] bool IsTilt2Out(double tolerance) const;
    [[nodiscard]] std::optional<Bubble> ComputeBubble() const;

    /// The tilt across and along the line of sight, or twice why there is none.
    [[nodiscard]] std::pair<QString, QString> GetTiltTexts() const;
    [[nodiscard]] QString FormatTilt(double degrees) const;

    /// The check before a measurement, with the profile's tolerance and the driver's latest tilt. Gives what
    /// is wrong; nothing when the instrument is level or cannot tell, as with its compensator off.
    [[nodiscard]] std::optional<QString> CheckLevel();

private:
    TiltReading m_tilt;
    bool m_hasData = false;
    Geometry m_geometry;
    bool m_invert = false;
};
