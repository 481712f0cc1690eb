#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

/// A reader of outside input: a sample of what it reads, and how to feed it bytes. A feed must survive any
/// bytes: no crash, hang or runaway memory.
struct Reader {
    const char* name;
    std::function<QByteArray()> sample;
    std::function<void(const QByteArray&)> feed;
    /// Real files of other programs that it reads too, as corpusFile names them.
    std::vector<QString> corpus = {};
};

/// A receiver of `model` fed `bytes` whole, and again in pieces of a few bytes as a port might hand them on.
void feedReceiver(quint32 model, const QByteArray& bytes);

/// Every reader of the program.
[[nodiscard]] const std::vector<Reader>& allReaders();
/// The reader of that name; null when there is none.
[[nodiscard]] const Reader* findReader(const QString& name);
/// The sample and the real files that are at hand.
[[nodiscard]] std::vector<QByteArray> samplesOf(const Reader& reader);
