/*
 * Links points and figures to their records in the feature types' .dbf tables by the key column.
 * Editing and storing are separate steps: EditAttributes brings a record's values into the feature
 * held in m_points or m_figures, the dialog changes them there, and the choice is left in
 * m_pending; SaveAttributes later takes that choice and writes the values the feature then holds.
 * Finding, saving, deleting and renaming all begin with locate, which searches the tables afresh.
 * A status tests true when all is well, so a default Status means no problem.
 */
#include "features/gis/CFeatureDB.h"

#include "features/gis/AttributeTable.h"
#include "features/gis/CFeatureDlg.h"
#include "features/gis/FeatureLibraryFile.h"
#include "features/gis/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/xbase/DbfTable.h"
#include "ui/dialogs/CPrompt.h"

namespace {

Status lockedTable()
{
    return Status::failure(CLoadStr(Text::GisTableLocked));
}

} // namespace

CFeatureDB::CFeatureDB(QString projectFolder, QStringList reservedTables)
    : m_folder(std::move(projectFolder)), m_reserved(std::move(reservedTables))
{
}

// Both lists are read before either member is replaced, so a failure leaves the library in use as
// it was. A file without point features is refused, while one without figure features is accepted.
Status CFeatureDB::LoadFeatureFile(const QString& path)
{
    QStringList refused;
    Result<std::vector<GisFeature>> points =
        readFeatureLibrary(path, FeatureList::Points, m_reserved, &refused);
    if (!points)
        return points.status();
    if (points->empty())
        return Status::failure(CLoadStr(Text::GisLibraryEmpty).arg(path));
    Result<std::vector<GisFeature>> figures =
        readFeatureLibrary(path, FeatureList::Figures, m_reserved, &refused);
    if (!figures)
        return figures.status();
    m_points = std::move(*points);
    m_figures = std::move(*figures);
    // A pending choice holds an index into the old lists, which could now name another feature or
    // none.
    m_pending.reset();
    // Both readings add to the same list, so a table name refused in each would otherwise be shown
    // twice.
    refused.removeDuplicates();
    if (!refused.isEmpty())
        Prompt::message(Text::GisLibraryTitle, CLoadStr(Text::GisTablesRefused).arg(refused.join(u", ")));
    return Status::ok();
}

const std::vector<GisFeature>& CFeatureDB::features(FeatureList list) const
{
    return list == FeatureList::Points ? m_points : m_figures;
}

std::vector<GisFeature>& CFeatureDB::listOf(FeatureList list)
{
    return list == FeatureList::Points ? m_points : m_figures;
}

// The pointer leads into the library's own list: changes made through it change the feature, and
// it is valid only until LoadFeatureFile replaces the lists.
GisFeature* CFeatureDB::GetFeature(int index, FeatureList list)
{
    std::vector<GisFeature>& all = listOf(list);
    return index >= 0 && index < int(all.size()) ? &all[index] : nullptr;
}

int CFeatureDB::indexOf(const QString& name, FeatureList list) const
{
    const std::vector<GisFeature>& all = features(list);
    for (int i = 0; i < int(all.size()); ++i) {
        // An empty name matches nothing, not even a feature whose own name is empty.
        if (!name.isEmpty() && all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return kNoFeature;
}

QString CFeatureDB::tablePath(const GisFeature& feature) const
{
    return resolvePath(joinPath(m_folder, feature.tableName + u".dbf"_s));
}

// There are three outcomes: true with an open table, false with a problem in failure, and false
// with failure untouched. The last means that there is simply no table, which happens only without
// create, so callers that search can pass over it.
bool CFeatureDB::openTable(DbfTable& table, const GisFeature& feature, FeatureList list, bool create,
                           Status& failure) const
{
    if (feature.tableName.isEmpty()) {
        if (create)
            failure = Status::failure(CLoadStr(Text::GisNoTable).arg(feature.name));
        return false;
    }
    const QString path = tablePath(feature);
    if (!fileExists(path)) {
        if (!create)
            return false;
        const DbfLayout layout = attributeLayout(feature, list);
        // An invalid layout is reported as damaged before any file is created.
        const DbfStatus created =
            layout.isValid() ? table.create(path, layout) : DbfStatus(DbfStatus::Code::Damaged, path);
        failure = created;
        return static_cast<bool>(created);
    }
    // An existing table that cannot be opened is never replaced.
    const DbfStatus opened = table.open(path);
    if (!opened)
        failure = opened.code() == DbfStatus::Code::Locked ? lockedTable() : Status(opened);
    return static_cast<bool>(opened);
}

// Goes through the features in library order and returns the first record with the key. The result
// and failure are independent: a record may be found although an earlier table could not be
// searched, so callers must decide what a problem means to them.
std::optional<CFeatureDB::Location> CFeatureDB::locate(const QString& key, FeatureList list, Status& failure)
{
    const QByteArray keyName = keyFieldName(list);
    const std::vector<GisFeature>& all = features(list);
    for (int index = 0; index < int(all.size()); ++index) {
        DbfTable table;
        Status problem;
        if (!openTable(table, all[index], list, false, problem)) {
            // Only a real problem is kept; a feature that has no table yet is passed over in
            // silence.
            if (!problem)
                failure = problem;
            continue;
        }
        const std::optional<int> keyColumn = table.layout().indexOf(keyName);
        if (!keyColumn)
            continue;
        std::optional<Location> found;
        const DbfStatus walked = table.forEach([&](DbfTable::RecordId id, const DbfRecord& record) {
            // The callback cannot end the walk, so the test of found keeps the first match when a
            // key occurs twice. Blanks around the stored key are ignored, but letter case counts:
            // "P1" does not match "p1".
            if (!found && record.text(*keyColumn).trimmed() == key)
                found = Location{index, id};
        });
        if (!walked)
            failure = walked;
        // Tested after the walk's status, so a record met before the walk failed is still
        // returned.
        if (found)
            return found;
    }
    return std::nullopt;
}

// Overwrites the current values of the feature it finds, so what was entered there for another key
// is lost.
std::optional<int> CFeatureDB::FindRecord(const QString& key, FeatureList list)
{
    Status failure;
    const std::optional<Location> found = locate(key, list, failure);
    if (!found) {
        // A table that could not be searched is worth a message only when the record was not found
        // elsewhere.
        if (!failure)
            Prompt::message(Text::GisDatabaseAccessError, failure.message());
        return std::nullopt;
    }
    GisFeature& feature = listOf(list)[found->feature];
    DbfTable table;
    Status problem;
    if (!openTable(table, feature, list, false, problem))
        return std::nullopt;
    const std::optional<DbfRecord> record = table.read(found->record);
    if (!record || !readAttributes(feature, *record, table.layout()))
        return std::nullopt;
    return found->feature;
}

// The feature to show is taken from the first source that has one: the caller's index, then the
// pending choice for this key, then the tables. Only the last reads values from disk; the first
// two show what the feature in memory holds. Nothing is written here, as that is left to
// SaveAttributes.
bool CFeatureDB::EditAttributes(bool existing, FeatureList list, const QString& key,
                                const QString& preselectName, int& feature)
{
    Q_UNUSED(existing) // a record is looked for by its key either way
    if (key.isEmpty())
        return false;
    bool recordFound = false;
    int shown = feature;
    // An index that is out of range for this list is treated like kNoFeature.
    if (shown == kNoFeature || !GetFeature(shown, list)) {
        shown = kNoFeature;
        const bool samePending = m_pending && m_pending->list == list && m_pending->key == key;
        if (samePending && m_pending->feature >= 0) {
            shown = m_pending->feature; // what was entered and not yet stored
        } else if (const std::optional<int> found = FindRecord(key, list)) {
            shown = *found;
            recordFound = true;
        }
    }

    QString title = CLoadStr(Text::GisAttributesTitle);
    title += CLoadStr(list == FeatureList::Points ? Text::GisTitlePoint : Text::GisTitleFigure) + key;
    CFeatureDlg dialog(*this, list, title, shown, recordFound, preselectName);
    if (!dialog.confirmed()) {
        // Cancelling also drops an earlier pending choice, so a later save changes nothing.
        SetChosenFeature(list, key, kCancelled);
        return false;
    }
    feature = dialog.GetChosenFeature();
    SetChosenFeature(list, key, feature);
    return true;
}

void CFeatureDB::SetChosenFeature(FeatureList list, const QString& key, int feature)
{
    if (feature == kCancelled) {
        // The next store keeps the record as it is.
        m_pending.reset();
        return;
    }
    // An index is checked here once, so SaveAttributes and store can use it without another test.
    m_pending = Pending{list, key, GetFeature(feature, list) ? feature : kNoFeature};
}

// Returns true without touching a table when nothing is pending for exactly this key and list.
// Otherwise, the record's present place and the chosen feature decide between deleting, updating,
// adding and moving.
bool CFeatureDB::SaveAttributes(const QString& key, FeatureList list)
{
    if (!m_pending || m_pending->list != list || m_pending->key != key || key.isEmpty())
        return true;
    const int chosen = m_pending->feature;
    // The choice is used up before any table is opened, so a second call with the same key does
    // nothing.
    m_pending.reset();

    Status failure;
    const std::optional<Location> now = locate(key, list, failure);
    // A table that could not be searched may hold the key's record. Storing anyway could leave two
    // records for one key.
    if (!failure)
        return reported(failure, Text::GisNotStored, key);
    // No feature was chosen: an existing record is deleted, and without one there is nothing to
    // do.
    if (chosen == kNoFeature)
        return !now || reported(erase(*now, list), Text::GisNotDeleted, key);
    return reported(store(chosen, list, key, now), Text::GisNotStored, key);
}

// Writes the values that the chosen feature holds at this moment. If the record is in table 2 and
// feature 2 is chosen, it is updated in place; if feature 4 is chosen, a record is appended to
// table 4 and the one in table 2 is then erased.
Status CFeatureDB::store(int chosen, FeatureList list, const QString& key, const std::optional<Location>& now)
{
    const GisFeature& feature = listOf(list)[chosen];
    DbfTable table;
    Status failure;
    if (!openTable(table, feature, list, true, failure))
        return failure ? Status::failure(CLoadStr(Text::GisNoTable).arg(feature.name)) : failure;

    const bool inPlace = now && now->feature == chosen;
    // Starting from the stored record keeps the contents of columns that belong to no attribute. A
    // blank record serves when the old one cannot be read.
    DbfRecord record = inPlace ? table.read(now->record).value_or(table.blankRecord()) : table.blankRecord();
    QString detail;
    if (!writeAttributes(feature, list, key, record, table.layout(), &detail)) {
        const bool missing = !table.layout().indexOf(detail.toLatin1()).has_value();
        return Status::failure(missing ? CLoadStr(Text::GisColumnsDiffer).arg(table.path())
                                       : CLoadStr(Text::GisValueDoesNotFit).arg(detail, table.path()));
    }
    const DbfStatus written = inPlace ? table.update(now->record, record) : table.append(record);
    if (!written)
        return written;
    // Closing is checked as well, because a failure there must stop the old record from being
    // erased. If the work breaks off between the two steps, the key has two records rather than
    // none.
    if (const DbfStatus closed = table.close(); !closed)
        return closed;
    // Only once the record is in its new table does the old one go.
    return now && !inPlace ? erase(*now, list) : Status::ok();
}

Status CFeatureDB::erase(const Location& location, FeatureList list)
{
    DbfTable table;
    Status failure;
    if (!openTable(table, listOf(list)[location.feature], list, false, failure))
        return failure;
    if (const DbfStatus removed = table.remove(location.record); !removed)
        return removed;
    // The result of closing counts as part of the deletion.
    return table.close();
}

bool CFeatureDB::DeleteAttributes(const QString& key, FeatureList list)
{
    Status failure;
    const std::optional<Location> found = locate(key, list, failure);
    // The outcome of erasing replaces a problem met in some other table. If no record was found,
    // that problem remains and is reported; without one, a missing record counts as success.
    if (found)
        failure = erase(*found, list);
    return reported(failure, Text::GisNotDeleted, key);
}

// Changes only the key column, so the attribute values stay as they are on disk. A key without a
// record is no failure.
bool CFeatureDB::RenameAttributes(const QString& oldKey, const QString& newKey, FeatureList list)
{
    Status failure;
    const std::optional<Location> found = locate(oldKey, list, failure);
    if (found) {
        DbfTable table;
        if (openTable(table, listOf(list)[found->feature], list, false, failure)) {
            const std::optional<int> keyColumn = table.layout().indexOf(keyFieldName(list));
            std::optional<DbfRecord> record = table.read(found->record);
            if (!record || !keyColumn || !record->setText(*keyColumn, newKey))
                failure = Status::failure(CLoadStr(Text::GisValueDoesNotFit).arg(newKey, table.path()));
            else if (const DbfStatus written = table.update(found->record, *record); !written)
                failure = written;
            else
                failure = table.close();
        }
    }
    // The pending choice follows the new name even if the table could not be changed; otherwise,
    // the next save would not recognise its key.
    if (m_pending && m_pending->list == list && m_pending->key == oldKey)
        m_pending->key = newKey;
    return reported(failure, Text::GisNotStored, newKey);
}

// Shows a message only on failure and passes the outcome on, so callers can return it directly.
bool CFeatureDB::reported(const Status& status, TextId message, const QString& key) const
{
    if (!status)
        Prompt::message(Text::GisDatabaseAccessError, CLoadStr(message).arg(key, status.message()));
    return static_cast<bool>(status);
}

void CFeatureDB::editPointAttributes(const QString& pointName, const QString& code, bool pointExists)
{
    // Starts without a feature, so the pending choice or the stored record decides what is shown.
    // The index that comes back is not needed, as EditAttributes has also left it in m_pending.
    int feature = kNoFeature;
    EditAttributes(pointExists, FeatureList::Points, pointName, code, feature);
}

void CFeatureDB::savePointAttributes(const QString& pointName)
{
    SaveAttributes(pointName, FeatureList::Points);
}

// For a name changed before the point's attributes are stored: no table is searched, unlike in
// renamePointAttributes.
void CFeatureDB::renamePendingPointAttributes(const QString& oldName, const QString& newName)
{
    if (m_pending && m_pending->list == FeatureList::Points && m_pending->key == oldName)
        m_pending->key = newName;
}

void CFeatureDB::renamePointAttributes(const QString& oldName, const QString& newName)
{
    RenameAttributes(oldName, newName, FeatureList::Points);
}

void CFeatureDB::deletePointAttributes(const QString& pointName)
{
    DeleteAttributes(pointName, FeatureList::Points);
}

void CFeatureDB::figureDeleted(int number)
{
    // Figures are keyed by their number in decimal digits, so figure 12 has the key "12".
    DeleteAttributes(QString::number(number), FeatureList::Figures);
}
