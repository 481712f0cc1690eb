#pragma once

#include "services/InstrumentType.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QStringList>

#include <functional>

class ScreenDriver;
struct structProfileG2;

/// Connects the program's GNSS rover to `receiver` on `port`, which streams `epochAt(-50)`, `epochAt(-49)`,
/// ... ten times a second until the connection is made. The rover profile is set to that port at 115200 baud
/// with tolerance mode 2 selected; `adjust` changes it further before it is stored.
void connectRoverWhileStreaming(SimulatedReceiver& receiver, int port,
                                const std::function<void(structProfileG2&)>& adjust,
                                const std::function<SimulatedReceiver::Epoch(int second)>& epochAt);

/// The entries of the drop-down list labelled `label`, in the order shown.
[[nodiscard]] QStringList entriesOf(ScreenDriver& ui, const QString& label);

/// The correction formats that the link page offers, reached from the strip's settings; the page is closed
/// again.
[[nodiscard]] QStringList offeredCorrectionFormats(ScreenDriver& ui);
/// The links that the correction link page offers a `kind` profile of the receiver `model`, which it stores;
/// `whileOpen` runs with the page open, which is closed again.
[[nodiscard]] QStringList correctionLinksOffered(ScreenDriver& ui, InstrumentType kind, quint32 model,
                                                 const std::function<void()>& whileOpen = {});

/// Connects the rover to `receiver`, standing still at its start (49 N, 117 W, 600 m), and localises the
/// project on that spot as R1 at N 1000, E 2000, Z 100.
void connectRoverLocalisedOnR1(SimulatedReceiver& receiver, int port);
