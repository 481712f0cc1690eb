/*
 * Nested locks share one count, kept in the map view.
 */
#include "services/KRVUpdateLock.h"

#include "services/MapViewBase.h"

KRVUpdateLock::KRVUpdateLock() : m_view(MapViewBase::find())
{
    if (auto* view = qobject_cast<MapViewBase*>(m_view))
        ++view->m_locks;
}

KRVUpdateLock::~KRVUpdateLock()
{
    auto* view = qobject_cast<MapViewBase*>(m_view);
    // Decrements before testing `m_redraw`, so a lock that skips its redraw still releases.
    if (view && --view->m_locks == 0 && m_redraw)
        view->UpdateDisplay();
}
