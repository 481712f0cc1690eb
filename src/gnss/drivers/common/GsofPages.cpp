#include "gnss/drivers/common/GsofPages.h"

namespace {

constexpr qsizetype kRecordHeader = 2;

} // namespace

std::optional<QByteArray> GsofPages::add(QByteArrayView page)
{
    if (page.size() < kPageHeader) {
        m_transmission.reset();
        return std::nullopt;
    }
    const int transmission = quint8(page[0]);
    const int index = quint8(page[1]);
    const int last = quint8(page[2]);
    if (index == 0) {
        m_report.clear();
        m_transmission = transmission;
        m_nextPage = 0;
    }
    if (m_transmission != transmission || index != m_nextPage || index > last ||
        m_report.size() + page.size() - kPageHeader > kReportLimit) {
        m_transmission.reset();
        return std::nullopt;
    }
    m_report += page.sliced(kPageHeader);
    ++m_nextPage;
    if (index < last)
        return std::nullopt;
    m_transmission.reset();
    return std::exchange(m_report, {});
}

std::vector<GsofPages::Record> GsofPages::records(QByteArrayView report)
{
    std::vector<Record> list;
    qsizetype at = 0;
    while (report.size() - at >= kRecordHeader) {
        const int type = quint8(report[at]);
        const qsizetype length = quint8(report[at + 1]);
        if (report.size() - at - kRecordHeader < length)
            break;
        list.push_back({.type = type, .data = report.sliced(at + kRecordHeader, length)});
        at += kRecordHeader + length;
    }
    return list;
}
