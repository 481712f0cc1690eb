#pragma once

#include "features/gis/GisFeature.h"
#include "platform/base/Status.h"
#include "platform/base/TextCatalogue.h"
#include "services/FeatureAttributesBase.h"

#include <QObject>

#include <optional>

class DbfTable;

/// The open project's GIS feature library: the feature types of points and of figures, read from its
/// ".fea" file, and their attribute tables in the project folder, one record for each point (by name) or
/// figure (by number).
///
/// Tables are open only during one operation. A record is always found by its key, so that what the dialog
/// left behind for one point can never change another point's record. Failures are shown to the user.
class CFeatureDB : public QObject, public FeatureAttributesBase {
    Q_OBJECT

public:
    static constexpr int kNoFeature = -1;
    static constexpr int kCancelled = -2;

    /// `reservedTables` are the names of the project's own tables, which no feature may use.
    CFeatureDB(QString projectFolder, QStringList reservedTables);

    /// Null while the open project has no feature library.
    [[nodiscard]] static CFeatureDB* find()
    {
        return static_cast<CFeatureDB*>(FeatureAttributesBase::find());
    }

    /// Reads the file for points and for figures. Features whose table name is refused have been reported.
    Status LoadFeatureFile(const QString& path);

    [[nodiscard]] const std::vector<GisFeature>& features(FeatureList list) const;
    /// Null for an index out of range.
    [[nodiscard]] GisFeature* GetFeature(int index, FeatureList list);
    /// The feature whose name is `name`, ignoring letter case, or kNoFeature.
    [[nodiscard]] int indexOf(const QString& name, FeatureList list) const;

    /// The feature whose table holds the key's record, with its values loaded into that feature.
    [[nodiscard]] std::optional<int> FindRecord(const QString& key, FeatureList list);
    void ResetToDefaults(GisFeature& feature)
    {
        for (GisAttribute& a : feature.attributes)
            a.resetToDefault();
    }

    /// Runs the attribute dialog for a point (by name) or figure (by number). `feature` is the feature that
    /// a previous call chose, or kNoFeature; it becomes the chosen one. True on OK.
    bool EditAttributes(bool existing, FeatureList list, const QString& key, const QString& preselectName,
                        int& feature);
    /// What the dialog leaves behind: the feature chosen for `key` (kNoFeature: none, kCancelled: keep).
    void SetChosenFeature(FeatureList list, const QString& key, int feature);
    /// Stores what was chosen for `key`, if anything: a new or updated record, a record moved to another
    /// table, or none. False after a failure.
    bool SaveAttributes(const QString& key, FeatureList list);
    bool DeleteAttributes(const QString& key, FeatureList list);
    bool RenameAttributes(const QString& oldKey, const QString& newKey, FeatureList list);

    void ResetPending() override { m_pending.reset(); }
    void editPointAttributes(const QString& pointName, const QString& code, bool pointExists) override;
    void savePointAttributes(const QString& pointName) override;
    void renamePendingPointAttributes(const QString& oldName, const QString& newName) override;
    void renamePointAttributes(const QString& oldName, const QString& newName) override;
    void deletePointAttributes(const QString& pointName) override;

    /// A figure's number is free again: its record goes.
    void figureDeleted(int number);

private:
    struct Pending {
        FeatureList list;
        QString key;
        int feature = kNoFeature;
    };
    struct Location {
        int feature = kNoFeature;
        quint32 record = 0;
    };

    [[nodiscard]] std::vector<GisFeature>& listOf(FeatureList list);
    [[nodiscard]] QString tablePath(const GisFeature& feature) const;
    /// Opens the feature's table; with `create`, makes it when there is none. Nothing when there is no
    /// table (and `create` is off); a failure that the user must know of is in `failure`.
    [[nodiscard]] bool openTable(DbfTable& table, const GisFeature& feature, FeatureList list, bool create,
                                 Status& failure) const;
    /// Where the key's record is. A table that could not be searched is in `failure`.
    [[nodiscard]] std::optional<Location> locate(const QString& key, FeatureList list, Status& failure);
    [[nodiscard]] Status store(int feature, FeatureList list, const QString& key,
                               const std::optional<Location>& now);
    [[nodiscard]] Status erase(const Location& location, FeatureList list);
    bool reported(const Status& status, TextId message, const QString& key) const;

    QString m_folder;
    QStringList m_reserved;
    std::vector<GisFeature> m_points;
    std::vector<GisFeature> m_figures;
    std::optional<Pending> m_pending;
};
