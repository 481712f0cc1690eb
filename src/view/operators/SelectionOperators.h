#pragma once

#include "view/operators/CameraOperators.h"

/// A tap picks; a drag, which could pick nothing here, pans.
class KRVOpSelectAperture : public KRVOpCameraPan {
public:
    using KRVOpCameraPan::KRVOpCameraPan;

    void OnLButtonDown(const MapPointer& pointer) override;
    void OnLButtonDownAndMove(const MapPointer& pointer) override;
    void OnLButtonUp(const MapPointer& pointer) override;

private:
    MapPointer m_pressed;
    bool m_panning = false;
};

/// Picks everything in a dragged rectangle, or under a tap. With Shift it only highlights.
class KRVOpSelectArea : public RectangleOperator {
public:
    using RectangleOperator::RectangleOperator;

    void OnLButtonUp(const MapPointer& pointer) override;
};
