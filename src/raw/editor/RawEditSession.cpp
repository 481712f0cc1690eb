/*
 * Holds the journal's lines in memory and carries one edit from opening to saving. begin() fixes
 * the kind, index and audit note, prepare() turns typed text into a storable record, and accept()
 * builds a changed copy of the list and saves the whole journal through CTDSRaw. accept() does not
 * check its text, so it must be given what prepare() returned.
 */
#include "raw/editor/RawEditSession.h"

#include "platform/base/Strings.h"
#include "raw/editor/texts.h"
#include "raw/journal/CTDSRaw.h"

namespace {

/// The records whose change recomputing takes into account.
bool isReplayedCode(QStringView code)
{
    static constexpr QStringView kCodes[] = {u"MO", u"SP", u"OC", u"GS", u"AP", u"BK", u"LS", u"HA",
                                             u"VA", u"CT", u"RP", u"SS", u"TR", u"EP", u"CS"};
    return std::ranges::find(kCodes, code) != std::end(kCodes);
}

QString withoutLineBreaks(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

} // namespace

Status RawEditSession::load()
{
    m_edit = Edit::None;
    const Result<RawFile::Contents> contents = m_raw.ReadAll();
    m_lines = contents ? contents->lines : QStringList{};
    return contents.status();
}

std::optional<QString> RawEditSession::begin(Edit edit, int row)
{
    if (edit != Edit::Append && (row < 0 || row >= m_lines.size()))
        return std::nullopt;
    m_edit = edit;
    // Append takes the index just past the end: with 12 lines it is 12, and `row` is not read.
    m_index = edit == Edit::Append ? static_cast<int>(m_lines.size()) : row;
    m_audit.clear();
    switch (edit) {
    case Edit::Existing: m_audit = CLoadStr(Text::RawAuditEdited) + m_lines[row]; return m_lines[row];
    case Edit::Heights: {
        m_audit = CLoadStr(Text::RawAuditHeights);
        for (int i = row; i >= 0; --i)
            if (m_lines[i].startsWith(u"LS,"))
                return m_lines[i];
        return u"LS,HI0.000,HR0.000"_s;
    }
    default: return QString();
    }
}

bool RawEditSession::isUnusualRecord() const
{
    // Notes count as unusual too, since "--" is not among the codes.
    return m_edit == Edit::Existing && !isReplayedCode(QStringView(m_lines.value(m_index)).left(2));
}

std::optional<QString> RawEditSession::prepare(const QString& text) const
{
    QString line = withoutLineBreaks(text);
    // An inserted or appended line is a note; records come from the program, not from typing.
    if ((m_edit == Edit::Insert || m_edit == Edit::Append) && !line.startsWith(u"--"))
        line.prepend(u"--"_s);
    if (!m_raw.CheckRecord(line))
        return std::nullopt;
    return line;
}

bool RawEditSession::isUnchanged(const QString& prepared) const
{
    return m_edit == Edit::Existing && prepared == m_lines.value(m_index);
}

Status RawEditSession::accept(const QString& prepared)
{
    // An audit note would tell of an edit that was not made.
    if (isUnchanged(prepared)) {
        m_edit = Edit::None;
        return Status::ok();
    }
    QStringList edited = m_lines;
    switch (m_edit) {
    case Edit::None: return Status::ok();
    case Edit::Existing:
        edited[m_index] = prepared;
        edited.insert(m_index, m_audit);
        break;
    case Edit::Heights:
        edited.insert(m_index, prepared);
        // Inserted second at the same index, the note ends up above the heights.
        edited.insert(m_index, m_audit);
        break;
    case Edit::Insert: edited.insert(m_index, prepared); break;
    case Edit::Append: edited << prepared; break;
    }
    if (Status saved = m_raw.SaveEditedFile(edited); !saved)
        return saved;
    m_lines = edited;
    m_edit = Edit::None;
    return Status::ok();
}

std::optional<RawReplay::Outcome> RawEditSession::recompute()
{
    return m_raw.RecomputeAll();
}
