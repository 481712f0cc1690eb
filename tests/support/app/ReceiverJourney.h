#pragma once

#include <QtGlobal>

#include <functional>

class ScreenDriver;

/// Makes the rover profile the receiver `model` on `port` at `baud`, with tolerance mode 2 and nothing taken
/// off the heights, and stores it.
void prepareRoverProfile(quint32 model, int port, int baud = 115200);
/// Connects the rover through the instrument selection, as the surveyor does.
void connectThroughSelection(ScreenDriver& ui);
/// Disconnects while the simulated receiver still answers, as the surveyor does at the end of the day.
void disconnectThroughSelection(ScreenDriver& ui);
/// Measures and stores a point from the epochs that `sendEpoch(second)` sends, one a second from 1 on.
void storePoint(ScreenDriver& ui, const std::function<void(int second)>& sendEpoch);
/// The last stored point lies at 49 N, 117 W in the default UTM zone 11: 500000.000 / 5427455.781, as
/// GeoConvert (geographiclib-tools) gives it.
void expectThePointAt49North117West();
