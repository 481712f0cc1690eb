#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/// The journal as a QXF recorder file: fixed-width records, one a line. Widths are minimums: a longer value
/// is written whole. Each export starts afresh; it changes nothing outside its text. A point that the journal
/// deletes later is left out.
class QxfExport {
public:
    /// `job` is the project's path without extension; `now` dates the header.
    QxfExport(const QString& job, const QDateTime& now);

    [[nodiscard]] static QString Build(const QStringList& journal, const QString& job, const QDateTime& now);

    /// The records of one journal line.
    void ExportQXF(QStringView line);
    [[nodiscard]] const QString& text() const { return m_text; }

private:
    void onEpoch(QStringView line);

    QString m_text;
    double m_sigmaNorth = 0;
    double m_sigmaEast = 0;
    double m_sigmaVertical = 0;
    int m_quality = 0;
    int m_solution = 0;
    double m_instrumentHeight = -99999999.0;
    double m_targetHeight = -99999999.0;
};
