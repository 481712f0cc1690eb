/*
 * Keeps the feature-code library as a list of rows, with a hash from each code to its place in the
 * list, and reads and writes it as a text file. Loading a file and adding a code both go through
 * addRow, which keeps the index, the revision and the map style in step. Lookups go through
 * findRow. Each row refers back to its collection and has it save the whole file after a change.
 */
#include "model/automap/AutomapCollectionTY.h"

#include "model/automap/texts.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Files.h"
#include "services/MapModelBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"

#include <QRegularExpression>

#include <atomic>

namespace {

// The first line of a new file, and the stand-by when a loaded file has no lines. It names 19
// columns, while a written row has at least 32 fields.
constexpr char kHeader[] = "KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,"
                           "MOVE ELEV,MOVE NODE,CONNECT,LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,"
                           "LEGAL DESC";

// The setting is a plain number, so a value other than the two Unicode encodings falls back to
// Plain.
Encoding chosenEncoding()
{
    const auto chosen = static_cast<Encoding>(ProgramSettings::instance().encodingType);
    return chosen == Encoding::Utf8 || chosen == Encoding::Utf16LE ? chosen : Encoding::Plain;
}

} // namespace

quint64 AutomapCollectionTY::nextRevision()
{
    // One counter serves all collections in the process, which is what keeps their revisions
    // apart; the first value handed out is 1.
    static std::atomic<quint64> last{0};
    return ++last;
}

AutomapCollectionTY::AutomapCollectionTY()
    : m_header(QString::fromLatin1(kHeader)), m_defaultFeature{.description =
                                                                   CLoadStr(Text::DefaultFeatureName)}
{
}

Status AutomapCollectionTY::prepareFile(const CProjectFiles& files)
{
    const QString path = files.GetAutomapFile(CProjectFiles::Form::Full);
    if (files.GetUseTemplateFlag() && copyFile(files.GetAutomapTemplateFile(CProjectFiles::Form::Full), path))
        return Status::ok();
    return fileExists(path) ? Status::ok() : replaceFile(path, QByteArray(kHeader) + '\n');
}

Status AutomapCollectionTY::LoadFeatureCodeLibrary(const QString& path)
{
    if (!path.contains(u".csv", Qt::CaseInsensitive))
        return Status::failure(CLoadStr(Text::AutomapNotCsv).arg(path));
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();

    // Nothing is touched before the text has been read: after a failed load, the old rows and the
    // old path still belong together.
    m_path = path;
    m_revision = nextRevision();
    // The hash holds iterators into m_rows, so the two are emptied together.
    m_rowByCode.clear();
    m_rows.clear();
    // The old looks go before the new rows come: addRow applies each row's style, and a later
    // reset would wipe it.
    if (MapModelBase* map = MapModelBase::find())
        map->resetFeatureStyles();

    const QStringList lines = splitLines(*text);
    m_header = lines.value(0, QString::fromLatin1(kHeader));
    // A row without a code styles nothing and answers no code, but stays in the file.
    for (const QString& line : lines.mid(1)) {
        if (!line.isEmpty())
            addRow(line);
    }
    emit codesChanged({});
    return Status::ok();
}

bool AutomapCollectionTY::Save(const QString& path) const
{
    QString text = m_header + u'\n';
    for (const AutomapObjectTY& row : m_rows)
        text += row.line() + u'\n';

    // m_path stays empty until a load has succeeded. Save then fails with a message instead of
    // writing an empty library over the project's file.
    const QString target = path.isEmpty() ? m_path : path;
    const Status status = target.isEmpty() ? Status::failure(CLoadStr(Text::AutomapNotLoaded))
                                           : replaceTextFile(target, text, chosenEncoding());
    if (!status)
        Prompt::message(Text::AutomapFileTitle, CLoadStr(Text::AutomapNotSaved) + u'\n' + status.message());
    return static_cast<bool>(status);
}

AutomapObjectTY* AutomapCollectionTY::findRow(const QString& code) const
{
    // The hash value is a list iterator, hence the double dereference. List nodes do not move, so
    // the address survives other rows being added or removed.
    const auto found = m_rowByCode.constFind(code);
    return found == m_rowByCode.cend() ? nullptr : &**found;
}

QStringList AutomapCollectionTY::codes() const
{
    QStringList all = m_rowByCode.keys();
    all.sort(Qt::CaseInsensitive);
    return all;
}

const FeatureControl* AutomapCollectionTY::FindFeatNotDefault(const QString& code) const
{
    const AutomapObjectTY* row = findRow(code);
    return row ? &row->feature() : nullptr;
}

const FeatureControl& AutomapCollectionTY::FindFeat(const QString& code) const
{
    const FeatureControl* feature = FindFeatNotDefault(code);
    return feature ? *feature : m_defaultFeature;
}

AutomapObjectTY* AutomapCollectionTY::AddFeatureCode(const QString& code, bool* created)
{
    static const QRegularExpression kForbidden(u"[,\"\r\n]"_s);
    if (code.isEmpty() || code.contains(kForbidden))
        return nullptr;

    // Rows keep only the first 50 characters of a code, so the search must cut it too. Without
    // that, a code of 60 characters would miss its own row, and addRow would replace the row by an
    // unstyled one.
    AutomapObjectTY* row = findRow(code.left(FeatureControl::kLongestText));
    if (created)
        *created = !row;
    if (!row) {
        // The code alone serves as the line: without a comma it becomes field 0, and every other
        // column starts empty.
        row = &addRow(code);
        emit codesChanged(row->feature().code);
    }
    return row;
}

void AutomapCollectionTY::removeCode(const QString& code)
{
    if (!m_rowByCode.contains(code))
        return;
    const QString removed = code; // the argument may live in the row
    m_revision = nextRevision();
    // take() drops the index entry and hands its iterator to erase(), so the index is not left
    // pointing at an erased row.
    m_rows.erase(m_rowByCode.take(removed));
    emit codesChanged(removed);
}

bool AutomapCollectionTY::isNoCodeText(const QString& text)
{
    return text == CLoadStr(Text::DefaultFeatureName) || text == CLoadStr(Text::NoCodePlaceholder);
}

AutomapObjectTY& AutomapCollectionTY::addRow(const QString& line)
{
    m_revision = nextRevision();
    const auto row = m_rows.emplace(m_rows.end(), *this, line);
    const QString& code = row->feature().code;
    if (code.isEmpty())
        return *row;
    // For a repeated code the later row wins: "EP,a" followed by "EP,b" leaves only the second, in
    // its later place. The new row is already in the list by now, because its code is known only
    // once the line has been parsed.
    if (m_rowByCode.contains(code))
        m_rows.erase(m_rowByCode.value(code));
    m_rowByCode.insert(code, row);
    row->ApplyStyle();
    return *row;
}
