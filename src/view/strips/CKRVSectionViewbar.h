#pragma once

#include "platform/scene/SceneSegment.h"
#include "ui/controls/CZVToolbar.h"

class CKRVControl;

/// A strip that is one small drawing: the cross section that stakeout draws while the user stakes a slope.
class CKRVSectionViewbar : public CZVToolbar {
    Q_OBJECT

public:
    CKRVSectionViewbar();

    /// The drawing's segment, for the caller to draw into.
    [[nodiscard]] SceneSegment segment() const;
    [[nodiscard]] CKRVControl& control() const { return *m_control; }

private:
    CKRVControl* m_control;
};
