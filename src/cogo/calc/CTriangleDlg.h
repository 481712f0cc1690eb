#pragma once

#include "platform/geometry/Triangle.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class Form;
class QBoxLayout;
class TriangleSketch;
class ValueField;

/// Solves a plane triangle from three known parts and shows every solution in a report. Nothing is stored.
/// Kept for the whole run: the case and the parts typed stay between showings.
class CTriangleDlg : public CZVDialog {
    Q_OBJECT

public:
    CTriangleDlg();

    /// The solutions of the parts typed so far; empty when they make no triangle.
    [[nodiscard]] std::vector<TriangleParts> Solve() const;
    /// The report of `solutions`, as the Solve button shows it.
    [[nodiscard]] static QString reportText(TriangleCase known, const std::vector<TriangleParts>& solutions);

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnOrientationChanged(bool landscape) override;

private:
    /// One typed part: a side in a length field or an angle in an angle field, of which one shows.
    struct Row {
        ValueField* side = nullptr;
        ValueField* angle = nullptr;
    };

    void OnCaseChange();
    void RefreshFields();
    void takeValue(int row, bool isSide, double value);

    TriangleCase m_case = TriangleCase::ThreeSides;
    TriangleParts m_parts;
    std::array<Row, 3> m_rows;
    QBoxLayout* m_body;
    Form* m_form;
    TriangleSketch* m_sketch;
};
