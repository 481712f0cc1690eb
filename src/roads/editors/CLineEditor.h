#pragma once

#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "ui/dialogs/CZVDialog.h"

class CEditEx;
class ValueField;

/// Edits one line of an alignment. Each change is made on the line at once and the values that follow from
/// it are shown again; Cancel puts the line back as it was.
class CLineEditor : public CZVDialog {
    Q_OBJECT

public:
    /// `direction` is taken for a line that has none yet: the direction in which the road arrives.
    CLineEditor(LineTY& line, const AlignmentTY* alignment, double direction);

    /// By how many degrees the line's direction has changed since the editor opened.
    [[nodiscard]] double directionChange() const;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void showValues();
    [[nodiscard]] double startStation() const;
    void applyDirectionLength();
    void applyEnd(Coord2 end);
    void applyEndStation(const QString& text);
    void applyEndPoint(const QString& name);

    LineTY& m_line;
    LineTY m_backup;
    const AlignmentTY* m_alignment;
    double m_startDirection;
    double m_direction;
    double m_length;
    double m_endNorth = kUndefined;
    double m_endEast = kUndefined;
    QString m_endStation;
    QString m_endPoint;
};
