/*
 * Lets the user choose which three parts of a triangle are known, type them, and read the
 * solutions as a text report. m_parts is the single store of the typed values, with angles in
 * radians, while the fields show degrees. takeValue carries a field's value into m_parts and
 * RefreshFields carries m_parts back to the fields, so both have to convert alike. A change of
 * case relabels the three rows and clears nothing, so a part used by both cases stays filled in.
 */
#include "cogo/calc/CTriangleDlg.h"

#include "cogo/calc/TriangleSketch.h"
#include "cogo/calc/texts.h"
#include "platform/base/Strings.h"
#include "services/MenuAppBase.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QBoxLayout>

#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

const Form::Choices<TriangleCase> kCases = {
    {Text::TriangleThreeSides, TriangleCase::ThreeSides},
    {Text::TriangleAngleSideAngle, TriangleCase::AngleSideAngle},
    {Text::TriangleSideTwoAngles, TriangleCase::SideTwoAngles},
    {Text::TriangleTwoSidesIncluded, TriangleCase::TwoSidesIncluded},
    {Text::TriangleTwoSidesOpposite, TriangleCase::TwoSidesOppositeFirst},
};

// Lower-case parts are sides and upper-case ones the angles. Angle C leaves the switch so that the
// function ends in a return for whatever value it gets.
const TextId& labelOf(TrianglePart part)
{
    switch (part) {
    case TrianglePart::a: return Text::TriangleLabelSideA;
    case TrianglePart::b: return Text::TriangleLabelSideB;
    case TrianglePart::c: return Text::TriangleLabelSideC;
    case TrianglePart::A: return Text::TriangleLabelAngleA;
    case TrianglePart::B: return Text::TriangleLabelAngleB;
    case TrianglePart::C: break;
    }
    return Text::TriangleLabelAngleC;
}

// FormatAngle is given degrees, so π/2 goes in as 90. An undefined angle is passed on unscaled, so
// that the multiplication cannot alter the marker.
QString angleText(double radians)
{
    return GetUtility().FormatAngle(defined(radians) ? radians * kDegreesPerRadian : kUndefined);
}

QString solutionText(const TriangleParts& t)
{
    const CSurveyUtility& u = GetUtility();
    return CLoadStr(Text::TriangleReportA) + u.FormatLength(t.a) + u"\r\n"_s +
           CLoadStr(Text::TriangleReportB) + u.FormatLength(t.b) + u"\r\n"_s +
           CLoadStr(Text::TriangleReportC) + u.FormatLength(t.c) + u"\r\n\r\n"_s +
           CLoadStr(Text::TriangleReportAngleA) + angleText(t.A) + u"\r\n"_s +
           CLoadStr(Text::TriangleReportAngleB) + angleText(t.B) + u"\r\n"_s +
           CLoadStr(Text::TriangleReportAngleC) + angleText(t.C) + u"\r\n\r\n"_s +
           CLoadStr(Text::TriangleReportArea) + u.FormatArea(t.area);
}

} // namespace

CTriangleDlg::CTriangleDlg() : CZVDialog(Text::TriangleTitle, "Triangle.htm")
{
    SetButtonLayout(ButtonLayout::OkCancel);
    SetOkButton(Text::TriangleSolve, Icon::Ok);
    // The picture stands beside the fields on a wide screen and below them on a tall one.
    auto* body = addContent<QWidget>();
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_body = new QBoxLayout(QBoxLayout::LeftToRight, body);
    m_body->setContentsMargins({});
    m_form = new Form;
    m_sketch = new TriangleSketch;
    m_body->addWidget(m_form, 3);
    m_body->addWidget(m_sketch, 2);
    Form& fields = *m_form;
    fields.addChoice(Text::TriangleCaseLabel, m_case, kCases);
    // Each row holds a length field and an angle field, since a case may ask for either in that
    // place. The labels given here are placeholders until RefreshFields sets the right ones at the
    // end of the constructor. The lambdas copy `i`, which is the index into triangleInputs.
    for (int i = 0; i < int(m_rows.size()); ++i) {
        Row& row = m_rows[i];
        row.side = fields.addRow(Text::TriangleLabelSideA, new ValueField(Quantity::Distance));
        row.angle = fields.addRow(Text::TriangleLabelAngleA, new ValueField(Quantity::Angle));
        row.side->setOptional();
        row.angle->setOptional();
        connect(row.side, &ValueField::valueEntered, this,
                [this, i](double value) { takeValue(i, true, value); });
        connect(row.angle, &ValueField::valueEntered, this,
                [this, i](double value) { takeValue(i, false, value); });
    }
    // The form reports changes of other fields too, and those arrive through valueEntered. The
    // case list is the one choice in the form, so a combo box as sender means a new case.
    // OnCaseChange reads m_case, which must hold the new choice by then.
    connect(&fields, &Form::changed, this, [this](QWidget* field) {
        if (qobject_cast<CComboEx*>(field))
            OnCaseChange();
    });
    RefreshFields();
}

void CTriangleDlg::OnOrientationChanged(bool landscape)
{
    // Side by side the picture gets a third of the width, 1 part of 3; stacked it gets 2 parts of
    // 5 of the height.
    m_body->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Beside the fields the picture needs less room than the longest case's name.
    m_body->setStretch(0, landscape ? 2 : 3);
    m_body->setStretch(1, landscape ? 1 : 2);
}

void CTriangleDlg::OnCaseChange()
{
    RefreshFields();
}

// Brings labels, visible fields, values and the sketch in line with m_case and m_parts. It can be
// called at any time after the rows exist, and takes nothing from the fields, so a value not yet
// passed to takeValue may be overwritten.
void CTriangleDlg::RefreshFields()
{
    const auto inputs = triangleInputs(m_case);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& row = m_rows[i];
        const bool isSide = isTriangleSide(inputs[i]);
        const double value = triangleValue(m_parts, inputs[i]);
        m_form->setLabel(isSide ? row.side : row.angle, labelOf(inputs[i]));
        m_form->setRowVisible(row.side, isSide);
        m_form->setRowVisible(row.angle, !isSide);
        if (isSide)
            row.side->setValue(value);
        else
            row.angle->setValue(defined(value) ? value * kDegreesPerRadian : kUndefined);
    }
    m_sketch->setKnown(m_case);
}

// Stores what the validity functions return, not the raw input, and the refresh then shows the
// stored value in the field. An angle typed as 60 is stored as about 1.0472. An emptied field
// arrives as undefined and is not divided.
void CTriangleDlg::takeValue(int row, bool isSide, double value)
{
    double& part = triangleValue(m_parts, triangleInputs(m_case)[row]);
    part = isSide ? validTriangleSide(value)
                  : validTriangleAngle(defined(value) ? value / kDegreesPerRadian : kUndefined);
    RefreshFields();
}

std::vector<TriangleParts> CTriangleDlg::Solve() const
{
    return solveTriangle(m_case, m_parts);
}

QString CTriangleDlg::reportText(TriangleCase known, const std::vector<TriangleParts>& solutions)
{
    QString text;
    // Two sides and an angle opposite one of them can fit two triangles. With a side of 6 opposite
    // 30° and another side of 10, the sine of the second angle is 0.833, which suits both 56.4°
    // and 123.6°.
    const bool twoPossible = known == TriangleCase::TwoSidesOppositeFirst && solutions.size() > 1;
    if (twoPossible)
        text += CLoadStr(Text::TriangleTwoSolutions);
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        if (i > 0)
            text += CLoadStr(Text::TriangleSecondSolution);
        text += solutionText(solutions[i]);
    }
    return text;
}

// Does not call the base class, so the dialog stays open behind the report and the parts can be
// changed and solved again.
void CTriangleDlg::OnOK()
{
    const auto solutions = Solve();
    if (solutions.empty())
        return showMessage(Text::TriangleUnsolvable);
    CTextDlg().ShowText(Text::TriangleTitle, reportText(m_case, solutions));
}

void CTriangleDlg::OnCancel()
{
    EndModeless();
    MenuAppBase::instance().postResume();
}
