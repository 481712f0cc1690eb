#include "gnss/drivers/common/DollarFrame.h"

#include <algorithm>

QByteArray DollarFrame::frame(QByteArrayView code, char routing, QByteArrayView data)
{
    Q_ASSERT(data.size() <= kMaxData);
    QByteArray frame = "$$";
    frame += code;
    frame += routing;
    frame += char(data.size());
    frame += data;
    char check = 0;
    for (const char byte : QByteArrayView(frame).sliced(2))
        check = char(check ^ byte);
    frame += check;
    frame += "\r\n";
    return frame;
}

QList<QByteArray> DollarFrame::split(QByteArrayView code, char routing, QByteArrayView data,
                                     qsizetype maxData)
{
    maxData = std::clamp<qsizetype>(maxData, 1, kMaxData);
    QList<QByteArray> frames;
    for (qsizetype at = 0; at < data.size(); at += maxData)
        frames << frame(code, routing, data.sliced(at, std::min(maxData, data.size() - at)));
    return frames;
}
