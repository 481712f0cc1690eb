#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

#include <optional>

#include "gnss/base/G2Types.h"

#include <functional>

struct G2DataFileList;
struct G2DataPosGeod;

// What both generations of the make's receivers say the same way.

/// The receiver's rover modes ("StandAlone+DGPS") with `add` put on the end where missing and `remove`
/// taken out wherever it stands, the first place too; all in lower case, as the receiver takes them.
/// Nothing when the list stays as it was.
[[nodiscard]] std::optional<QByteArray> editRoverModes(QByteArrayView stored, QByteArrayView add,
                                                       QByteArrayView remove);

/// The receiver's word for a logging rate bit ("sec1", ...); nothing for a rate it has not got.
[[nodiscard]] std::optional<QByteArray> loggingRateText(int rate);

/// `verb` followed by GPS and the other systems of `constellations` ("setSatelliteTracking, GPS+GLONASS").
/// GPS is always in.
[[nodiscard]] QByteArray constellationCommand(QByteArrayView verb, int constellations);

/// Field `n` of a reply line, blanks at its ends removed; empty when missing.
[[nodiscard]] QByteArray replyField(QByteArrayView line, int n);

/// The bits of those `names` that `text` contains.
[[nodiscard]] int bitsOfNames(QByteArrayView text, std::initializer_list<std::pair<const char*, int>> names);

/// The commands that log to the receiver's disk into `file` at the rate bit `rate`; nothing for a name that
/// would break a command or a rate the receiver has not got.
[[nodiscard]] std::optional<QList<QByteArray>> startLoggingCommands(const QByteArray& file, int rate);
/// The commands that stop logging and give the receiver back the naming it had (`mode`, `text`) when known.
[[nodiscard]] QList<QByteArray> stopLoggingCommands(const QByteArray& mode, const QByteArray& text);

/// The comments that mark an occupation in the receiver's log: its start with the antenna height and, when
/// known, the position as geocentric X, Y, Z; its end with the point's name and code. Nothing for a name or
/// code that would break the comment.
[[nodiscard]] QList<QByteArray> beginPointComments(double antennaHeight, const G2DataPosGeod* position);
[[nodiscard]] std::optional<QByteArray> endPointComment(const QByteArray& name, const QByteArray& code,
                                                        double antennaHeight);
/// The comments of an occupation mark: those of its start (with the position when one is known) or of the
/// stored point; none for a cancelled one.
[[nodiscard]] QList<QByteArray> occupationComments(OccupationMark mark, const QByteArray& name,
                                                   const QByteArray& code, double antennaHeight,
                                                   const G2DataPosGeod* position);
/// Sends every command, whatever the ones before answered; true when each passed.
bool sendEach(const QList<QByteArray>& commands, const std::function<CommandResult(const QByteArray&)>& send);
/// The command that deletes `name` from the receiver's disk, "*" all of it; nothing for a name that would
/// break the command.
[[nodiscard]] std::optional<QByteArray> deleteFileCommand(const QByteArray& name);
/// Takes a "<Disk " or "<File " line of the disk listing into `files`.
void readDiskInfo(QByteArrayView text, G2DataFileList& files);
