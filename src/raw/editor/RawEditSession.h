#pragma once

#include "platform/base/Status.h"
#include "raw/replay/RawReplay.h"

#include <QString>
#include <QStringList>

#include <optional>

class CTDSRaw;

/// The raw editor's work on the journal, without a screen: the lines, the one edit that may be open, and
/// saving each accepted change at once with an audit note in front of a changed line.
class RawEditSession {
public:
    enum class Edit { None, Existing, Heights, Insert, Append };

    explicit RawEditSession(CTDSRaw& raw) : m_raw(raw) {}

    /// Reads the journal again; a failure, saying why, when it cannot be read (the list is then empty).
    Status load();
    [[nodiscard]] const QStringList& lines() const { return m_lines; }

    /// Opens an edit on `row` (Append ignores it) and gives the text to start from; none for a row outside
    /// the list.
    [[nodiscard]] std::optional<QString> begin(Edit edit, int row);
    [[nodiscard]] Edit edit() const { return m_edit; }
    [[nodiscard]] int editIndex() const { return m_index; }
    /// Whether the line being changed is of a kind that recomputing does not read.
    [[nodiscard]] bool isUnusualRecord() const;

    /// The text as it would be stored: without line breaks, and a note for an inserted or appended line. None
    /// when it does not read as a record.
    [[nodiscard]] std::optional<QString> prepare(const QString& text) const;
    /// Whether the prepared text leaves the line being changed as it was: accepting it changes nothing.
    [[nodiscard]] bool isUnchanged(const QString& prepared) const;
    /// Puts the prepared text in place, with its audit note, and saves the journal; an unchanged line only
    /// closes the edit. The edit stays open after a failure; the list and the file are then as they were.
    Status accept(const QString& prepared);
    void cancel() { m_edit = Edit::None; }

    /// Computes the project's points again from the journal; none when it cannot be read.
    std::optional<RawReplay::Outcome> recompute();

private:
    CTDSRaw& m_raw;
    QStringList m_lines;
    Edit m_edit = Edit::None;
    int m_index = -1;
    QString m_audit;
};
