/*
 * Chains lines and arcs into one path and turns a station on the path into a station on one piece.
 * append keeps the total length in step with the pieces; locate finds the piece for pointAt and
 * directionAt. project works the other way, trying each piece and adding the lengths before it.
 */
#include "platform/geometry/StationPath.h"

#include "platform/geometry/Cogo.h"

#include <cmath>

StationPath StationPath::through(std::span<const Coord3> vertices)
{
    StationPath path;
    // Undefined at first, so the first usable vertex makes no line and just becomes the start of
    // the next.
    Coord3 previous;
    for (const Coord3& vertex : vertices) {
        if (!vertex.IsDefined())
            continue;
        path.append(StationCalc::line(previous, vertex));
        previous = vertex;
    }
    return path;
}

void StationPath::append(const std::optional<StationCalc>& piece)
{
    if (!piece)
        return;
    m_pieces.push_back(*piece);
    m_length += piece->length();
}

double StationPath::slopeLength() const
{
    double total = 0.0;
    for (const StationCalc& piece : m_pieces)
        total += piece.slopeLength();
    return total;
}

StationPath::Place StationPath::locate(double station) const
{
    if (!defined(station))
        return {};
    for (const StationCalc& piece : m_pieces) {
        // The last piece takes whatever is left. With pieces of 50 and 30, station 60 is 10 on the
        // second, and station 100 is 50 on it, past its end.
        if (DblLessEqual(station, piece.length()) || &piece == &m_pieces.back())
            return {&piece, station};
        station -= piece.length();
    }
    return {};
}

Coord3 StationPath::pointAt(double station, double offset) const
{
    const Place place = locate(station);
    return place.piece ? place.piece->pointAt(place.station, offset) : Coord3{};
}

double StationPath::directionAt(double station) const
{
    const Place place = locate(station);
    return place.piece ? place.piece->directionAt(place.station) : kUndefined;
}

std::optional<StationOffset> StationPath::project(Coord2 position) const
{
    std::optional<StationOffset> best;
    const auto consider = [&best](double station, double offset) {
        if (!best || DblLess(std::abs(offset), std::abs(best->offset)))
            best = {station, offset};
    };

    double pieceStart = 0.0;
    const StationCalc* overshot = nullptr; // the piece before, when the position lies beyond its end
    for (const StationCalc& piece : m_pieces) {
        const auto foot = piece.project(position);
        if (foot && piece.covers(foot->station)) {
            consider(pieceStart + foot->station, foot->offset);
        } else if (foot && foot->station < 0.0 && overshot) {
            // Past the end of one piece and before the start of the next there is no perpendicular
            // foot, so the distance to the corner serves as the offset. The outside of a left bend
            // is on the right, hence positive.
            const bool leftBend =
                difazm(overshot->directionAt(overshot->length()), piece.directionAt(0.0)) < 0.0;
            const double toCorner = dist(piece.start(), position);
            consider(pieceStart, leftBend ? toCorner : -toCorner);
        }
        overshot = foot && foot->station > piece.length() ? &piece : nullptr;
        pieceStart += piece.length();
    }
    return best;
}
