/*
 * Turns journal lines into fixed-width QXF text. Build first walks the journal backwards to mark
 * records whose point is deleted further down, then feeds the remaining lines in order to
 * ExportQXF, which picks a layout by record code and appends at most one output line. Order
 * matters because some lines only set state for later ones: an EP record sets the quality and
 * solution digits of the GS and GK records after it, and an LS record the instrument height of
 * later OC records. A record with a missing or unreadable required field is dropped whole.
 */
#include "raw/reports/QxfExport.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/RawAngle.h"
#include "raw/replay/RawLine.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

#include <QLocale>
#include <QSet>

#include <cmath>
#include <optional>
#include <vector>

namespace {

QString right(const QString& text, int width = 16)
{
    return text.rightJustified(width, u' ');
}

QString left(const QString& text, int width = 16)
{
    return text.leftJustified(width, u' ');
}

// Formats first and pads afterwards to 16 characters: 12.5 with four decimals becomes "12.5000"
// with nine spaces before it, or after it when alignLeft is set.
QString fixed(double value, int decimals, bool alignLeft = false)
{
    const QString text = formatFixed(value, decimals);
    return alignLeft ? left(text) : right(text);
}

UnitAngle projectAngle()
{
    const auto* utility = CSurveyUtility::find();
    return utility ? utility->project.angle : UnitAngle::DegMinSec;
}

/// Every field that a record reads must be there with its code, and every number must parse.
struct Reader {
    RawLine line;
    // Once a read fails this stays false, because later reads only combine with it by "and"; a
    // good field cannot hide an earlier bad one.
    bool ok = true;

    QString text(qsizetype index, QStringView code)
    {
        const QString value = line.text(index, code);
        ok = ok && line.ok();
        return value;
    }
    double number(qsizetype index, QStringView code)
    {
        const std::optional<double> value = line.number(index, code);
        ok = ok && value.has_value();
        // The 0 only lets the caller finish building its text; ok is false by then, so the record
        // is not written.
        return value.value_or(0);
    }
};

/// The point that a journal record stores, empty for a record that stores none.
QString storedPoint(QStringView text)
{
    // Shot records carry the stored point in field 2 under FP, coordinate records in field 1
    // without a code. The name is trimmed like the one read from a DP record, so that the two
    // compare equal.
    RawLine line(text);
    const QString code = line.code();
    if (code == u"SS" || code == u"TR" || code == u"SK" || code == u"OB")
        return line.text(2, u"FP").trimmed();
    if (code == u"SP" || code == u"AP" || code == u"GS" || code == u"GK")
        return line.text(1, {}).trimmed();
    return {};
}

} // namespace

QxfExport::QxfExport(const QString& job, const QDateTime& now)
{
    const auto* utility = CSurveyUtility::find();
    // Reduces the project's length unit to its base unit, so the digit below need only tell the
    // two kinds of foot from everything else.
    const UnitLength length =
        utility ? SurveyUnits::GetUnitLenBase(utility->project.length) : UnitLength::Metre;
    const UnitAngle angle = projectAngle();
    const int lengthDigit = length == UnitLength::Foot || length == UnitLength::UsFoot ? 2 : 1;
    const int angleDigit = angle == UnitAngle::Gon ? 2 : angle == UnitAngle::Radian ? 4 : 1;
    const QLocale locale;
    const QString stamp =
        locale.toString(now.date(), u"dd-MMM-yy"_s) + u' ' + locale.toString(now.time(), u"HH:mm"_s);
    // The unit digits come straight before the fixed "1111": a project in gon and metres ends this
    // line with 211111.
    m_text = u"00NM"_s + left(u"QXF33  V04-04.00"_s) + left(QString(), 4) + left(stamp) +
             QString::number(angleDigit) + QString::number(lengthDigit) + u"1111\n"_s;
    m_text += u"10NM"_s + left(job) + u"021111\n"_s;
}

QString QxfExport::Build(const QStringList& journal, const QString& job, const QDateTime& now)
{
    // A point that the journal deletes later is no longer the project's: the records that stored it are left
    // out, so that a reader of the file does not get it back. Stored again after the deletion, it is there.
    std::vector<bool> deleted(journal.size(), false);
    QSet<QString> deletedLater;
    // Going backwards, the set holds just the names deleted below the current line. With SP 5, DP
    // 5, SP 5, the last record is met while the set is empty and stays, the DP adds 5, and the
    // first record is then marked.
    for (qsizetype i = journal.size() - 1; i >= 0; --i) {
        if (journal[i].startsWith(u"DP,"_s)) {
            deletedLater.insert(RawLine(journal[i]).text(1, u"PN").trimmed());
            continue;
        }
        if (deletedLater.isEmpty())
            continue;
        // Records that store no point, such as EP and LS, are never marked, so the state they set
        // still reaches the records that follow.
        if (const QString name = storedPoint(journal[i]); !name.isEmpty())
            deleted[i] = deletedLater.contains(name);
    }
    QxfExport exporter(job, now);
    for (qsizetype i = 0; i < journal.size(); ++i) {
        if (!deleted[i])
            exporter.ExportQXF(journal[i]);
    }
    return exporter.text();
}

void QxfExport::onEpoch(QStringView text)
{
    RawLine line(text);
    const bool horizontalOnly = line.has(5, u"RH") && line.has(6, u"RV");
    if (horizontalOnly) {
        // A figure that cannot be read leaves the one from the previous epoch in force.
        m_sigmaNorth = line.numberUnder(5, u"RH").value_or(m_sigmaNorth);
        // RH is all of the horizontal precision: an east value of an earlier epoch must not be added to it.
        m_sigmaEast = 0;
        m_sigmaVertical = line.numberUnder(6, u"RV").value_or(m_sigmaVertical);
    } else {
        m_sigmaNorth = line.numberUnder(5, u"RN").value_or(m_sigmaNorth);
        m_sigmaEast = line.numberUnder(6, u"RE").value_or(m_sigmaEast);
        m_sigmaVertical = line.numberUnder(7, u"RV").value_or(m_sigmaVertical);
    }
    // The horizontal-only form has one precision field fewer, so the mode sits one place earlier.
    const qsizetype modeAt = horizontalOnly ? 9 : 10;
    const std::optional<int> mode = line.integerUnder(modeAt, u"GM");
    const auto* utility = CSurveyUtility::find();
    const double precision = std::sqrt(m_sigmaNorth * m_sigmaNorth + m_sigmaEast * m_sigmaEast +
                                       m_sigmaVertical * m_sigmaVertical);
    // The limits below are in metres, so the combined precision is converted first. Deviations of
    // 0.01, 0.02 and 0.02 m combine to 0.03 m, which is class 2; the same figures in feet are
    // about 0.009 m, class 1.
    const double p = utility ? utility->toMetres(precision) : precision;
    m_quality = p <= 0.025 ? 1 : p <= 0.05 ? 2 : p <= 0.1 ? 3 : p <= 0.25 ? 4 : 5;
    // Without a readable mode the previous solution digit stays. Modes 6 and 7 share digit 4, and
    // a mode not listed is written unchanged.
    if (mode) {
        switch (*mode) {
        case 1: m_solution = 2; break;
        case 2: m_solution = 3; break;
        case 3: m_solution = 5; break;
        case 4: m_solution = 6; break;
        case 6:
        case 7: m_solution = 4; break;
        default: m_solution = *mode; break;
        }
    }
}

void QxfExport::ExportQXF(QStringView text)
{
    Reader r{RawLine(text)};
    const QString code = r.line.code();
    QString record;
    if (code == u"--") {
        record = u"13NM"_s + r.line.noteText();
    } else if (code == u"AH") {
        // DC is not written, but reading it makes a missing or unparsable value drop the record.
        r.number(1, u"DC");
        record = u"57RK"_s + fixed(r.number(4, u"RA"), 4);
    } else if (code == u"BK") {
        record = u"07NM"_s + right(r.text(1, u"OP")) + right(r.text(2, u"BP")) +
                 fixed(r.number(3, u"BS"), 7) + fixed(r.number(4, u"BC"), 7);
    } else if (code == u"EP") {
        // Returns before the append: an epoch adds no line of its own.
        onEpoch(text);
        return;
    } else if (code == u"LS") {
        // Each height that reads is kept even if the other does not, so a half-readable record
        // still updates the state while its own line is dropped.
        const std::optional<double> height = r.line.numberUnder(1, u"HI");
        if (height)
            m_instrumentHeight = *height;
        const std::optional<double> target = r.line.numberUnder(2, u"HR");
        if (target)
            m_targetHeight = *target;
        r.ok = height && target;
        record = u"03NM"_s + fixed(m_targetHeight, 4);
    } else if (code == u"GS" || code == u"GK") {
        // The last two digits come from the latest epoch and are both 0 before the first one.
        record = u"18RK"_s + right(r.text(1, {})) + fixed(r.number(2, u"N "), 4, true) +
                 fixed(r.number(3, u"E "), 4, true) + fixed(r.number(4, u"EL"), 4, true) +
                 left(r.text(5, u"--")) + QString::number(m_quality) + QString::number(m_solution);
    } else if (code == u"MO") {
        record = u"06NM"_s + fixed(r.number(3, u"SF"), 10);
    } else if (code == u"OB") {
        // Fields are read in journal order but written in reverse: slope distance, zenith,
        // azimuth.
        const QString station = r.text(1, u"OP");
        const QString point = r.text(2, u"FP");
        const double azimuth = r.number(3, u"AZ");
        const double zenith = r.number(4, u"ZE");
        const double slope = r.number(5, u"SD");
        record = u"09MC"_s + right(station) + right(point) + fixed(slope, 4) + fixed(zenith, 7) +
                 fixed(azimuth, 7) + left(r.text(6, u"--"));
    } else if (code == u"OC") {
        record = u"02NM"_s + right(r.text(1, u"OP")) + fixed(r.number(2, u"N "), 4, true) +
                 fixed(r.number(3, u"E "), 4, true) + fixed(r.number(4, u"EL"), 4, true) +
                 fixed(m_instrumentHeight, 4) + left(r.text(5, u"--"));
    } else if (code == u"SP" || code == u"AP") {
        record = u"08NM"_s + right(r.text(1, {})) + fixed(r.number(2, u"N "), 4, true) +
                 fixed(r.number(3, u"E "), 4, true) + fixed(r.number(4, u"EL"), 4, true) +
                 left(r.text(5, u"--"));
    } else if (code == u"SK" || code == u"SS" || code == u"TR") {
        const QString station = r.text(1, u"OP");
        const QString point = r.text(2, u"FP");
        // The zenith is also taken as text because the face test needs it in degrees, while the
        // record keeps the journal's own figure. In a gon project 190 is 171 degrees, so it counts
        // as F1 although the number exceeds 180.
        const QString zenithText = r.line.text(4, u"ZE");
        const double horizontal = r.number(3, u"AR");
        const double zenith = r.number(4, u"ZE");
        const double slope = r.number(5, u"SD");
        QString kind = u"SO"_s;
        if (code != u"SK") {
            // The face follows from the zenith angle in degrees, whatever the project's angle unit.
            const std::optional<double> degrees = parseRawAngle(zenithText, projectAngle());
            kind = degrees && *degrees < 180.0 ? u"F1"_s : u"F2"_s;
        }
        record = u"09"_s + kind + right(station) + right(point) + fixed(slope, 4) + fixed(zenith, 7) +
                 fixed(horizontal, 7) + left(r.text(6, u"--"));
    } else {
        // Codes without a layout, DP among them, end here and write nothing.
        return;
    }
    // Appending only at the end keeps partial records out of the text. A note reads nothing
    // through the checked readers, so it is always written.
    if (r.ok)
        m_text += record + u'\n';
}
