#pragma once

#include "ui/controls/CZVToolbar.h"

struct MapPick;
class CStaticEx;

/// The map step of a volume: the user taps a line, whose corners bound the volume, then Done.
class CSurfaceToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CSurfaceToolbar();

    /// Starts picking; called each time the strip opens.
    void InitToolbar();
    /// Takes a picked line as the volume's area.
    void InputCallback(const MapPick& pick);

signals:
    /// Done: the volume dialog comes back.
    void done();

private:
    void OnDone();

    CStaticEx* m_prompt;
};
