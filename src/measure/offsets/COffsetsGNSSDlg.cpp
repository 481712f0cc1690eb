/*
 * Supplies the rows, formats and parsing for the GNSS offset, with row 0 an angle and rows 1 and 2
 * lengths; the base class runs the editing.
 */
#include "measure/offsets/COffsetsGNSSDlg.h"

#include "measure/offsets/texts.h"
#include "ui/units/CSurveyUtility.h"

COffsetsGNSSDlg::COffsetsGNSSDlg(COffsets& record) : COffsetsDlgBase(record)
{
    addValue(kDirection, Text::OffsetsDirection);
    addValue(1, Text::OffsetsHorizontal);
    addValue(2, Text::OffsetsVertical);
}

void COffsetsGNSSDlg::OnInitDialog()
{
    m_texts = {formatted(0, m_record.Direction), formatted(1, m_record.HzDist),
               formatted(2, m_record.VtDist)};
    // Must follow the filling, because it remembers these texts as the untyped state.
    showTexts();
}

QString COffsetsGNSSDlg::formatted(int index, double value) const
{
    return index == kDirection ? GetUtility().FormatAngle(value) : GetUtility().FormatLength(value);
}

bool COffsetsGNSSDlg::parse(int index, const QString& text, double& value, QString& error) const
{
    return take(index == kDirection ? GetUtility().ParseAngle(text) : GetUtility().ParseDistance(text), value,
                error);
}

bool COffsetsGNSSDlg::takeTexts(int& failed, QString& error)
{
    // The setter numbers its fields like the rows here, so `failed` leads the base class to the
    // right field.
    return m_record.SetGnssOffsetsFromText(m_texts[0], m_texts[1], m_texts[2], &failed, &error);
}
