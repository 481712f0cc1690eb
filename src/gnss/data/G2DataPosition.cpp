#include "gnss/data/G2DataPosition.h"

void G2DataPosition::SetTime(const QDateTime& when, TimeBase base, int leapSeconds)
{
    timeBase = base;
    time = base == TimeBase::Gps ? when.addSecs(-leapSeconds) : when;
}
