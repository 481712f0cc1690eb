#pragma once

#include "gnss/data/G2DataLBandConfig.h"

#include <QByteArray>
#include <QList>

/// The receivers' L-band precise-positioning service, the same in both generations: the queries that read
/// its set-up, the replies that fill the L-band record, and the commands that send the record back.
///
/// In the record a beam's `id` is the receiver's name of the beam: "User1" to "User3" for the user's, the
/// service's own name followed by the predefined tag for the others; `name` is the satellite's.
namespace KerrowLBand {

/// The queries, in order; the receiver's three user beams are enabled on the way.
[[nodiscard]] QList<QByteArray> readCommands();
/// Takes the values of one reply line to the `pending` query into `config`.
void read(QByteArrayView text, QByteArrayView pending, G2DataLBandConfig& config);

struct Write {
    QList<QByteArray> commands; ///< the beams, then the selection when its beam exists
    QList<QByteArray> settings; ///< datum offset, seeding, reference stations
    bool beamFound = false;     ///< the selected beam is in the list
};
/// The commands that give the receiver `config`; a beam whose name would break a command is not sent.
[[nodiscard]] Write writeCommands(const G2DataLBandConfig& config);

/// The receiver's name of a beam of the record.
[[nodiscard]] QByteArray beamName(const G2DataLBandConfig::Beam& beam);

} // namespace KerrowLBand
