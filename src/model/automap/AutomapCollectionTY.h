#pragma once

#include "model/automap/AutomapObjectTY.h"
#include "platform/base/Status.h"
#include "services/Service.h"

#include <QHash>
#include <QObject>

#include <list>

class CProjectFiles;

/// The open project's feature-code library: the rows of its automap file, by code. Codes match exactly.
/// A pointer to a row or a feature holds until that code is removed or another file is loaded.
class AutomapCollectionTY : public QObject, public Service<AutomapCollectionTY> {
    Q_OBJECT

public:
    AutomapCollectionTY();

    /// Makes sure that the project has an automap file: a copy of the template when that is in use, and
    /// failing that, unless the file exists, one with only the header.
    static Status prepareFile(const CProjectFiles& files);
    /// Replaces the rows by those of a ".csv" file, which Save then writes. A failure changes nothing.
    Status LoadFeatureCodeLibrary(const QString& path);
    /// Rewrites the file, or writes `path`, in the encoding of the program settings. A failure has been
    /// shown.
    bool Save(const QString& path = {}) const;

    /// In the order of the file, new codes last.
    [[nodiscard]] const std::list<AutomapObjectTY>& rows() const { return m_rows; }
    [[nodiscard]] AutomapObjectTY* findRow(const QString& code) const;
    /// Sorted, whatever their letter case.
    [[nodiscard]] QStringList codes() const;

    /// Null for a code that the library does not hold.
    [[nodiscard]] const FeatureControl* FindFeatNotDefault(const QString& code) const;
    /// The default feature for such a code.
    [[nodiscard]] const FeatureControl& FindFeat(const QString& code) const;
    /// Moves on whenever a code is added or removed or another file is loaded: while it stands, what FindFeat
    /// returns for a code stays the same. No two libraries share a revision.
    [[nodiscard]] quint64 revision() const { return m_revision; }

    /// The row of a code, made with the default style when the code is new; the caller saves. Null for an
    /// empty code and for one with a comma, a double quote or a line break.
    AutomapObjectTY* AddFeatureCode(const QString& code, bool* created = nullptr);
    /// The caller saves.
    void removeCode(const QString& code);

    /// Whether a text is one of those that stand for "no code" in lists and fields.
    [[nodiscard]] static bool isNoCodeText(const QString& text);

signals:
    /// A code was added or removed; it is empty when another file was loaded.
    void codesChanged(const QString& code);
    /// The points of some code now belong, or no longer belong, to the project's surface.
    void surfaceExclusionChanged();

private:
    AutomapObjectTY& addRow(const QString& line);
    static quint64 nextRevision();

    QString m_path;
    QString m_header;
    std::list<AutomapObjectTY> m_rows;
    QHash<QString, std::list<AutomapObjectTY>::iterator> m_rowByCode;
    FeatureControl m_defaultFeature;
    quint64 m_revision = nextRevision();
};
