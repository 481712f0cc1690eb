#pragma once

#include "platform/geometry/Pnt.h"
#include "ui/controls/CZVToolbar.h"

#include <optional>

class CBtn;
class CEditEx;
class RadioButton;
class ValueField;

/// Stores points laid out from a baseline of two project points by a station along it and an offset left or
/// right of it. The baseline and the point are drawn as they are typed. Opened by its measurement mode.
class CBaselineToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CBaselineToolbar();

    void InitToolbar();
    /// The point at the station and offset; nothing until both ends are known and differ.
    [[nodiscard]] std::optional<Coord3> ComputePoint(Coord3* foot = nullptr) const;
    bool StorePoint();
    void OnCancel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw(bool closing = false);
    [[nodiscard]] double signedOffset() const;

    CEditEx* m_startField;
    CEditEx* m_endField;
    ValueField* m_stationField;
    ValueField* m_offsetField;
    RadioButton* m_left;
    RadioButton* m_right;
    CBtn* m_store;
    std::optional<Pnt> m_start;
    std::optional<Pnt> m_end;
    double m_station = 0.0;
    double m_offset = 0.0;
};
