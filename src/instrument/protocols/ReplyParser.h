#pragma once

#include "instrument/models/ModelRow.h"
#include "instrument/profiles/CProfileT2.h"
#include "instrument/protocols/InstrumentState.h"

#include <memory>
#include <vector>

/// What a reply asks the driver to do besides taking its values.
struct ReplyEffects {
    struct Write {
        LinkIndex link;
        QByteArray bytes;
    };

    std::vector<Write> writes; ///< acknowledgements to send back
    bool measureKey = false;   ///< the instrument's own measure key was pressed
    bool handheldDistance = false;
    bool handheldDirection = false;
};

/// All that a parser reads and writes while it handles one message.
struct ReplyContext {
    ModelRow& row;
    InstrumentState& state;
    CProfileT2& profile;
    /// The command part being answered, with its line end. Empty when there is none, and for the request
    /// that is a single NUL byte.
    QByteArray command;
    LinkIndex link = LinkIndex::Primary;
    double metresPerProjectUnit = 1;
    qint64 nowMs = 0;
    bool hasHandheldListener = false;
    ReplyEffects effects;

    /// Sets the exchange's status. Returns true, so that a parser can end with it.
    bool finish(TsStatus status = TsStatus::Ok);
    /// Hands the shot's angles, or all its values, to the live displays.
    void publishAngles();
    void publishShot();
    /// Likewise, and marks the distance as newly measured.
    void publishMeasurement();
    void writeBack(const QByteArray& bytes) { effects.writes.push_back({link, bytes}); }

    [[nodiscard]] bool commandIsOneOf(std::initializer_list<QByteArrayView> commands) const;
    [[nodiscard]] bool commandStartsWithOneOf(std::initializer_list<QByteArrayView> starts) const;
};

/// Reads the messages of one protocol family. A parser lives as long as a connection and may remember what
/// the instrument has told it. It never sends, waits or shows anything.
class ReplyParser {
public:
    virtual ~ReplyParser() = default;

    /// Stores what `reply` carries. True when it answers `context.command`, be it with an error.
    [[nodiscard]] virtual bool parse(const QByteArray& reply, ReplyContext& context) = 0;
};

/// Null for `ReplyFamily::None`.
[[nodiscard]] std::unique_ptr<ReplyParser> makeReplyParser(ReplyFamily family);
