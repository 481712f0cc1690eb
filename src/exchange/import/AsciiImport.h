#pragma once

#include "exchange/import/AsciiPointLine.h"
#include "platform/base/Status.h"
#include "platform/landxml/Enumerations.h"

#include <QString>

#include <functional>

/// Stores the points of a coordinate file in the open project and journals them. UI thread only.
class AsciiImport {
public:
    struct Options {
        ImportFormat format;
        bool overwrite = false; ///< an existing point of the same name is replaced
        bool journal = true;    ///< each stored point is journalled
        SurveyRole role = SurveyRole::Entered;
    };

    /// A line that could not be stored: its number in the file (a header line and empty lines counted,
    /// from 1), the name it gave and whether a point of that name already stood in the project.
    struct Refused {
        int fileLine = 0;
        QString name;
        bool exists = false;
    };

    /// What to do when a line cannot be stored. True goes on with the next line; false ends the import.
    struct Questions {
        std::function<bool(const Refused&)> invalidLine;
        std::function<bool(const Refused&)> notStored;
        /// Characters read so far of `total`; false when the user cancelled.
        std::function<bool(qint64 done, qint64 total)> progress;
    };

    struct Outcome {
        int stored = 0;
        bool renamedNonAscii = false; ///< names beyond ASCII were replaced by automatic ones
        QString lastStored;
    };

    explicit AsciiImport(Options options) : m_options(std::move(options)) {}

    /// Fails, having changed nothing, when there is no project or the file cannot be read. Points stored
    /// before a refused line or a cancel stay stored and journalled; the database and journal are written in
    /// large pieces and synced once at the end. New points whose piece could not be written do not count as
    /// stored.
    Result<Outcome> ImportAsciiCoordinates(const QString& path, const Questions& questions);

private:
    enum class LineResult { Stored, Skipped, Stop };

    LineResult importLine(QStringView line, int fileLine, const Questions& questions, Outcome& outcome);
    bool MakeAutoPointName(ImportedPoint& imported, Outcome& outcome);
    /// Fills in the project position of a point that has only a geodetic one; false when that fails.
    static bool placeByGeodetic(ImportedPoint& imported);
    void journal(const ImportedPoint& imported) const;

    Options m_options;
    int m_autoNames = 0;
    int m_added = 0; ///< stored points that were new
    /// Descriptions mostly repeat from line to line: such points share one text.
    QString m_lastDescription;
};
