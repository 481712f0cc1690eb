#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QStringList>

class CgPointsTY;

/// What points are searched by. Every criterion that has a value must hold.
struct PointCriteria {
    enum class Kind { NameRange, WithinDistance, PickOnMap };

    Kind kind = Kind::NameRange; ///< Which of the next two applies.
    QString nameRange;           ///< As "1-10,15,A1-A5".
    QString fromPoint;
    double distance = kUndefined; ///< In plan, from `fromPoint`.

    Coord3 minimum; ///< A coordinate is tested only when it has both limits.
    Coord3 maximum;

    QString code;
    bool matchCase = false;
    bool wholeCode = false;
};

/// The names of the matching points in storage order, or why the criteria cannot be applied.
Result<QStringList> findPoints(const CgPointsTY& points, const PointCriteria& criteria);
