#pragma once

#include "services/Service.h"

#include <memory>

class CSurfaceMgrDlg;
class CSurfaceVolumeDlg;

/// The surface manager and the volume dialog, made on first use and kept, with their state, until the program
/// ends. UI thread only.
class SurfaceTools : public Service<SurfaceTools> {
public:
    SurfaceTools();
    ~SurfaceTools();

    /// Opens the surface manager over the map.
    void ShowManager();
    [[nodiscard]] CSurfaceMgrDlg& manager();
    [[nodiscard]] CSurfaceVolumeDlg& volumeDialog();
    /// Opens the volume dialog from the manager.
    void ShowVolume();
    /// The project closes: its surfaces go, and with them what the dialogs show.
    void ClearTree();

private:
    void pickArea();

    std::unique_ptr<CSurfaceMgrDlg> m_manager;
    std::unique_ptr<CSurfaceVolumeDlg> m_volume;
};
