/*
 * Turns left-button gestures into picks. The aperture operator stores the press and hands over to
 * the camera pan once the pointer has dragged; without a drag, the release hit-tests the pressed
 * pixel and delivers a position or one chosen object. The area operator hit-tests on release, then
 * highlights or delivers what is new.
 */
#include "view/operators/SelectionOperators.h"

#include "services/KRVUpdateLock.h"
#include "view/KRVView.h"
#include "view/operators/PickDelivery.h"

#include <QWidget>

#include <limits>

void KRVOpSelectAperture::OnLButtonDown(const MapPointer& pointer)
{
    m_pressed = pointer;
    m_panning = false;
}

void KRVOpSelectAperture::OnLButtonDownAndMove(const MapPointer& pointer)
{
    if (!m_panning && isDrag(m_pressed.pixel, pointer.pixel)) {
        m_panning = true;
        // The pan is started late but with the stored press, so the travel that revealed the drag
        // still counts.
        KRVOpCameraPan::OnLButtonDown(m_pressed);
    }
    if (m_panning)
        KRVOpCameraPan::OnLButtonDownAndMove(pointer);
}

void KRVOpSelectAperture::OnLButtonUp(const MapPointer&)
{
    if (m_panning)
        return;
    const KRVUpdateLock lock;
    MapSelection& selection = view().selection();
    const std::vector<SceneHit> hits = selection.hitsAt(view().projection(), m_pressed.pixel);
    selection.clearHighlight();
    if (selection.mode() == PickMode::Position && !hits.empty())
        return deliverPosition(hits.front());
    const QPoint popupAt = view().widget()->mapTo(view().widget()->window(), m_pressed.pixel.toPoint());
    if (const std::optional<MapObject> object = selection.ChooseFromMultiplePoints(hits, popupAt))
        deliverTap(view(), *object, m_pressed.pixel);
}

void KRVOpSelectArea::OnLButtonUp(const MapPointer& pointer)
{
    const KRVUpdateLock lock;
    MapSelection& selection = view().selection();
    if (!(pointer.modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        selection.clearHighlight();

    std::vector<SceneHit> hits =
        isTap() ? selection.hitsAt(view().projection(), pointer.pixel, std::numeric_limits<int>::max())
                : selection.hitsIn(view().projection(), rectangle());
    if (hits.empty())
        return;
    // With Ctrl or Shift the earlier highlight was kept, so objects already in it are dropped here
    // and not picked twice.
    std::erase_if(hits, [&selection](const SceneHit& hit) { return selection.isHighlighted(hit.key); });

    std::vector<MapObject> objects;
    for (const SceneHit& hit : hits) {
        if (pointer.modifiers & Qt::ShiftModifier)
            selection.highlight(hit);
        else
            objects.push_back(selection.FindObjectForKey(hit));
    }
    // With Shift this list is empty, since the hits went to the highlight instead.
    deliverArea(objects);
}
