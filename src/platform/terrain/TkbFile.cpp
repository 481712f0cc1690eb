/*
 * Turns a list of surfaces into one little-endian block of bytes and back. Writing builds the
 * whole block in memory, appends a SHA-256 digest of everything before it and hands the result to
 * `replaceFile` in one call. Reading checks the magic, the version and the digest before it parses
 * a surface, then tests each count against the bytes left. The layout exists only as the order of
 * the stream calls, so a field added or moved on one side must be changed at the same place on the
 * other.
 */
#include "platform/terrain/TkbFile.h"

#include "platform/base/Files.h"
#include "platform/terrain/texts.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace {

// Eight bytes that a text transfer or a truncation to 7 bits would change.
constexpr char kMagic[8] = {'T', 'Y', 'T', 'K', 'B', '\r', '\n', '\x1a'};
constexpr auto kHash = QCryptographicHash::Sha256;
constexpr int kHashSize = 32;
/// No count in a file may exceed this; it keeps a damaged count from taking all memory.
constexpr quint32 kMostItems = 50'000'000;

// The length counts UTF-8 bytes, not characters: "é" is stored as length 2 and two bytes.
void writeString(QDataStream& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    out << quint32(utf8.size());
    out.writeRawData(utf8.constData(), int(utf8.size()));
}

bool readString(QDataStream& in, QString& text, qint64 remaining)
{
    quint32 size = 0;
    in >> size;
    // Tested before the buffer is made, so a damaged length cannot ask for more memory than the
    // file has bytes left.
    if (in.status() != QDataStream::Ok || size > remaining)
        return false;
    QByteArray utf8(qsizetype(size), Qt::Uninitialized);
    if (in.readRawData(utf8.data(), int(size)) != int(size))
        return false;
    text = QString::fromUtf8(utf8);
    return true;
}

// `bytesEach` is the least room one item takes: 1000 vertices of 24 bytes pass only if 24,000
// bytes remain. Callers may therefore resize to the count at once.
bool readCount(QDataStream& in, quint32& count, qint64 remaining, int bytesEach)
{
    in >> count;
    return in.status() == QDataStream::Ok && count <= kMostItems && qint64(count) * bytesEach <= remaining;
}

bool readSurface(QDataStream& in, qint64 size, TkbSurface& surface)
{
    // `size` is the position where the content ends, so this shrinks as the stream moves on and
    // never counts the digest.
    const auto left = [&] { return size - in.device()->pos(); };
    if (!readString(in, surface.name, left()) || !readString(in, surface.description, left()))
        return false;
    Mesh& mesh = surface.mesh;
    in >> mesh.origin.north >> mesh.origin.east;
    quint32 count = 0;
    if (!readCount(in, count, left(), 24))
        return false;
    mesh.vertices.resize(count);
    for (LocalPoint& p : mesh.vertices)
        in >> p.y >> p.x >> p.z;
    if (!readCount(in, count, left(), 12))
        return false;
    mesh.faces.resize(count);
    const auto vertexNumber = [&](quint32 n) { return n < mesh.vertices.size(); };
    for (auto& face : mesh.faces) {
        for (int& v : face) {
            quint32 n = 0;
            in >> n;
            // Later code indexes the vertices with these numbers unchecked. With 3 vertices, 0 to
            // 2 pass and 3 fails the whole file.
            if (!vertexNumber(n))
                return false;
            v = int(n);
        }
    }
    if (!readCount(in, count, left(), 8))
        return false;
    mesh.breaklineEdges.resize(count);
    for (auto& edge : mesh.breaklineEdges) {
        for (int& v : edge) {
            quint32 n = 0;
            in >> n;
            if (!vertexNumber(n))
                return false;
            v = int(n);
        }
    }
    // The loops above do not test the stream; its status keeps the first failure, so one test here
    // covers them.
    return in.status() == QDataStream::Ok && defined(mesh.origin.north, mesh.origin.east);
}

} // namespace

Status writeTkbFile(const QString& path, std::span<const TkbSurface> surfaces)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        out.writeRawData(kMagic, sizeof kMagic);
        out << kTkbVersion << quint32(surfaces.size());
        for (const TkbSurface& surface : surfaces) {
            writeString(out, surface.name);
            writeString(out, surface.description);
            const Mesh& mesh = surface.mesh;
            out << mesh.origin.north << mesh.origin.east << quint32(mesh.vertices.size());
            for (const LocalPoint& p : mesh.vertices)
                out << p.y << p.x << p.z;
            out << quint32(mesh.faces.size());
            for (const auto& face : mesh.faces)
                out << quint32(face[0]) << quint32(face[1]) << quint32(face[2]);
            out << quint32(mesh.breaklineEdges.size());
            for (const auto& edge : mesh.breaklineEdges)
                out << quint32(edge[0]) << quint32(edge[1]);
        }
    }
    // The digest covers the magic and version too, and is appended only once the stream on `bytes`
    // is gone.
    bytes += QCryptographicHash::hash(bytes, kHash);
    return replaceFile(path, bytes);
}

Result<std::vector<TkbSurface>> readTkbFile(const QString& path)
{
    Result<QByteArray> file = readFile(path);
    if (!file)
        return file.status();
    QByteArray& bytes = *file;
    // The 8 stands for the version and the surface count, so a file without surfaces has exactly 8
    // + 8 + 32 = 48 bytes.
    if (bytes.size() < qsizetype(sizeof kMagic) + 8 + kHashSize ||
        !bytes.startsWith(QByteArrayView(kMagic, 8)))
        return readFailure(path, CLoadStr(Text::NotASurfaceFile));

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    in.skipRawData(sizeof kMagic);
    quint32 version = 0;
    in >> version;
    if (version > kTkbVersion || version == 0)
        return readFailure(path, CLoadStr(Text::SurfaceFileTooNew).arg(version));
    const qint64 content = bytes.size() - kHashSize;
    if (QCryptographicHash::hash(QByteArrayView(bytes).first(content), kHash) !=
        QByteArrayView(bytes).sliced(content))
        return readFailure(path, CLoadStr(Text::SurfaceFileDamaged));

    quint32 count = 0;
    std::vector<TkbSurface> surfaces;
    // A surface takes at least 8 bytes, the lengths of its two strings.
    if (!readCount(in, count, content - in.device()->pos(), 8))
        return readFailure(path, CLoadStr(Text::SurfaceFileDamaged));
    for (quint32 i = 0; i < count; ++i)
        if (!readSurface(in, content, surfaces.emplace_back()))
            return readFailure(path, CLoadStr(Text::SurfaceFileDamaged));
    // Bytes left between the last surface and the digest mean that the counts do not fit the
    // content.
    if (in.device()->pos() != content)
        return readFailure(path, CLoadStr(Text::SurfaceFileDamaged));
    return surfaces;
}
