/*
 * Makes the surface manager and the volume dialog on first use and moves the user between them and
 * the map. Closing the volume dialog leads back to the manager, and its request for an area opens
 * the strip, whose done signal brings the dialog back.
 */
#include "cogo/surfaces/SurfaceTools.h"

#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/CSurfaceToolbar.h"
#include "cogo/surfaces/CSurfaceVolumeDlg.h"
#include "services/CTYBaseMainFrame.h"

// Defined here because the unique_ptr members need the complete dialog classes, which the header
// only declares.
SurfaceTools::SurfaceTools() = default;
SurfaceTools::~SurfaceTools() = default;

CSurfaceMgrDlg& SurfaceTools::manager()
{
    if (!m_manager)
        m_manager = std::make_unique<CSurfaceMgrDlg>();
    return *m_manager;
}

CSurfaceVolumeDlg& SurfaceTools::volumeDialog()
{
    if (!m_volume) {
        m_volume = std::make_unique<CSurfaceVolumeDlg>();
        // Connected once, when the dialog is made, so that showing it again does not double the
        // reactions.
        QObject::connect(m_volume.get(), &CSurfaceVolumeDlg::closed, [this] { ShowManager(); });
        QObject::connect(m_volume.get(), &CSurfaceVolumeDlg::defineAreaRequested, [this] { pickArea(); });
    }
    return *m_volume;
}

void SurfaceTools::ShowManager()
{
    manager().ShowModeless(true);
    manager().Refresh();
}

void SurfaceTools::ShowVolume()
{
    volumeDialog().ShowModeless(true);
    volumeDialog().Refresh();
}

// Tests the members instead of calling manager() or volumeDialog(), which would make a dialog just
// to clear it.
void SurfaceTools::ClearTree()
{
    if (m_volume) {
        m_volume->ClearBoundary();
        m_volume->CloseModeless();
    }
    if (m_manager)
        m_manager->ClearTree();
}

void SurfaceTools::pickArea()
{
    auto* strip =
        qobject_cast<CSurfaceToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Surfaces));
    // Without a strip there is nothing to pick with, and the dialog has already stepped aside, so
    // it is shown again.
    if (!strip) {
        ShowVolume();
        return;
    }
    // Each request connects anew; a lasting connection would run ShowVolume once more for every
    // earlier pick.
    QObject::connect(
        strip, &CSurfaceToolbar::done, strip, [this] { ShowVolume(); }, Qt::SingleShotConnection);
    strip->InitToolbar();
}
