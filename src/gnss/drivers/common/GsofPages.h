#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

/// Joins the pages of a GSOF report and cuts it into its records. A page is the data of one report packet:
/// the transmission number, this page's index, the last page's index, then part of the records. Pages of
/// one transmission must come in order; any other page starts afresh, so a lost page loses its report and
/// no more.
class GsofPages {
public:
    struct Record {
        int type = 0;
        QByteArrayView data; ///< within the report it was cut from
    };

    static constexpr qsizetype kPageHeader = 3;
    static constexpr qsizetype kReportLimit = 4096;

    /// The whole report once its last page arrived; nothing before then, and for a page that is too short,
    /// out of order, or would make the report longer than kReportLimit.
    [[nodiscard]] std::optional<QByteArray> add(QByteArrayView page);

    /// The records of a report, each a type byte, a length byte and that many bytes. A record that claims
    /// more bytes than are left ends the list: it and what follows are dropped.
    [[nodiscard]] static std::vector<Record> records(QByteArrayView report);

private:
    QByteArray m_report;
    std::optional<int> m_transmission;
    int m_nextPage = 0;
};
