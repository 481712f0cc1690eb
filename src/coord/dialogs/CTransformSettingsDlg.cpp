/*
 * Edits a copy of the job's localisation, m_work, through form rows bound by reference to its
 * members. The rows for all methods are created once, and callbacks registered with onChange show,
 * hide or lock them according to the current method. Changing an option of the fit recalculates
 * m_work, while the buttons reset parameters or compute scale factors from a position. Both paths
 * end in a form refresh, which brings the new numbers into the fields. OnOK hands m_work to
 * CTransform.
 */
#include "coord/dialogs/CTransformSettingsDlg.h"

#include "coord/dialogs/icons.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using Method = Localisation::Method;
using ScaleMethod = CTransScale::Method;

constexpr int kFactorDecimals = 10;
constexpr int kSlopeDecimals = 5;
constexpr int kRotationDecimals = 5;
// The range from 0.001 to 1000 leaves out zero and negative scale factors.
constexpr double kLeastFactor = 1e-3;
constexpr double kMostFactor = 1e3;

bool receiverActive()
{
    // find() comes first because the GNSS service may be absent, and instance() is then not
    // reached.
    return GnssBase::find() && GnssBase::instance().IsReceiverActive();
}

ValueField* addFactor(Form& form, TextId label, double& value)
{
    return form.addNumber(label, value, kFactorDecimals)->setRange(kLeastFactor, kMostFactor);
}

} // namespace

CTransformSettingsDlg::CTransformSettingsDlg()
    : CZVDialog(Text::TransformTitle, "transformation_parameters.htm"),
      m_work(CTransform::instance().current())
{
    // The calls set the order of the rows on the form. They bind references into m_work, so it
    // must stay a member that lives as long as the form.
    addMethodRows();
    addSimilarityRows();
    addHelmertRows();
    addScaleRows();
}

void CTransformSettingsDlg::OnOK()
{
    // Factors typed by hand belong to no position, so one left from an earlier computation is
    // cleared before the localisation is handed over.
    if (m_work.scale.method == ScaleMethod::Entered)
        m_work.scale.position = {};
    if (succeeded(CTransform::instance().change(m_work)))
        CZVDialog::OnOK();
}

void CTransformSettingsDlg::OnCancel()
{
    if (!m_modified || askYesNo(Text::ControlDiscardQuestion))
        CZVDialog::OnCancel();
}

void CTransformSettingsDlg::addMethodRows()
{
    CTransSimilarity& similarity = m_work.similarity;
    QWidget* method = form().addChoice(Text::TransformMethod, m_work.method,
                                       {{Text::TransformNone, Method::None},
                                        {Text::TransformSimilarity, Method::Similarity},
                                        {Text::TransformHelmert, Method::Helmert}});
    QWidget* calculation =
        form().addChoice(Text::TransformParameters, similarity.calculate,
                         {{Text::TransformCalculated, true}, {Text::TransformEntered, false}});
    QWidget* scale = form().addCheck(Text::TransformCalculateScale, similarity.calculateScale);
    QWidget* slope = form().addCheck(Text::TransformCalculateSlope, similarity.calculateSlope);
    QWidget* reset = addButton(Text::TransformReset, Icon::TransformReset, [this] { resetParameters(); });

    // With Similarity and calculated parameters, the scale and slope options appear and Reset is
    // hidden. With Similarity and entered parameters it is the reverse. Helmert shows Reset alone,
    // whatever the calculate flag of the similarity says.
    showWhen([this] { return m_work.method == Method::Similarity; }, {calculation});
    showWhen([this] { return isFitted(); }, {scale, slope});
    showWhen([this] { return m_work.method != Method::None && !isFitted(); }, {reset});
    // These four fields decide what is fitted, so changing one requires a new calculation. Edits
    // in the other fields do not trigger it.
    connect(&form(), &Form::changed, this,
            [this, options = QList{method, calculation, scale, slope}](QWidget* field) {
                if (options.contains(field))
                    recalculate();
            });
}

void CTransformSettingsDlg::addSimilarityRows()
{
    CTransSimilarity& similarity = m_work.similarity;
    QWidget* heading = form().addGroup(Text::TransformSimilarityGroup);
    // North and east pairs stand in the project's coordinate order.
    const auto [originNorth, originEast] =
        form().addPlanValues(Text::TransformOriginNorth, Text::TransformOriginEast, Quantity::Metres,
                             similarity.origin.north, similarity.origin.east);
    const auto [shiftNorth, shiftEast] =
        form().addPlanValues(Text::TransformShiftNorth, Text::TransformShiftEast, Quantity::Metres,
                             similarity.translation.north, similarity.translation.east);
    QList<ValueField*> fields{
        originNorth,
        originEast,
        shiftNorth,
        shiftEast,
        form().addAngle(Text::TransformRotation, similarity.rotation)->setDecimals(kRotationDecimals),
        addFactor(form(), Text::TransformScale, similarity.scale),
        form().addValue(Text::TransformShiftHeight, Quantity::Metres, similarity.translation.elev)};
    const auto addSlope = [&](const TextId& label, double& slope) {
        fields << form().addNumber(label, slope, kSlopeDecimals);
    };
    // The slopes are added one by one, so their order has to follow the project's first axis here,
    // as addPlanValues does for the pairs above.
    if (GetUtility().axes()[0] == Axis::East) {
        addSlope(Text::TransformSlopeEast, similarity.slope.east);
        addSlope(Text::TransformSlopeNorth, similarity.slope.north);
    } else {
        addSlope(Text::TransformSlopeNorth, similarity.slope.north);
        addSlope(Text::TransformSlopeEast, similarity.slope.east);
    }

    showWhen([this] { return m_work.method == Method::Similarity; },
             QList<QWidget*>(fields.begin(), fields.end()) << heading);
    // Fitted parameters are results and may not be typed over. The state is read again on each
    // form change because the method and the calculate option can switch at any time.
    form().onChange([this, fields] {
        for (ValueField* field : fields)
            field->SetReadOnly(isFitted());
    });
}

void CTransformSettingsDlg::addHelmertRows()
{
    // Factors from the stored units to those in the labels. A translation of 0.0125 m shows as
    // 12.5 mm. Rotations are held in degrees, as one degree is 3600 arc seconds or 3.6e6 mas, so
    // 0.000001 degrees shows as 3.6. A scale of 2.5e-9 shows as 2.5 ppb.
    constexpr double kMillimetres = 1e3, kMilliarcseconds = 3.6e6, kPartsPerBillion = 1e9;
    CTransHelmert& helmert = m_work.helmert;
    showWhen([this] { return m_work.method == Method::Helmert; },
             {form().addGroup(Text::TransformHelmertGroup),
              addScaled(u"Tx (mm)"_s, helmert.translation.x, kMillimetres, 1),
              addScaled(u"Ty (mm)"_s, helmert.translation.y, kMillimetres, 1),
              addScaled(u"Tz (mm)"_s, helmert.translation.z, kMillimetres, 1),
              addScaled(u"Rx CCW (mas)"_s, helmert.rotation.x, kMilliarcseconds, 3),
              addScaled(u"Ry CCW (mas)"_s, helmert.rotation.y, kMilliarcseconds, 3),
              addScaled(u"Rz CCW (mas)"_s, helmert.rotation.z, kMilliarcseconds, 3),
              addScaled(u"Scale (ppb)"_s, helmert.scale, kPartsPerBillion, 4)});
}

void CTransformSettingsDlg::addScaleRows()
{
    CTransScale& scale = m_work.scale;
    Form::Choices<ScaleMethod> methods{{Text::TransformEntered, ScaleMethod::Entered},
                                       {Text::TransformScaleAtPoint, ScaleMethod::AtPoint}};
    // The GNSS method is listed without an active receiver too if the job already uses it, since
    // the choice would otherwise have no item for the current value.
    if (receiverActive() || scale.method == ScaleMethod::AtGnssPosition)
        methods.push_back({Text::TransformScaleAtGnss, ScaleMethod::AtGnssPosition});

    form().addGroup(Text::TransformScaleGroup);
    form().addChoice(Text::TransformScaleMethod, scale.method, methods);
    ValueField* grid = addFactor(form(), Text::TransformGridFactor, scale.grid);
    ValueField* elevation = addFactor(form(), Text::TransformElevationFactor, scale.elevation);
    CStaticEx* combined = form().addReadout(Text::TransformCombinedFactor);
    showWhen(
        [&scale] { return scale.method == ScaleMethod::AtPoint; },
        {addButton(Text::TransformChoosePoint, Icon::ControlFromList, [this] { computeFactorsAtPoint(); })});
    // Unlike the choice above, measuring needs the receiver itself, so the button stays hidden for
    // a job that uses this method while no receiver is active.
    showWhen(
        [&scale] { return scale.method == ScaleMethod::AtGnssPosition && receiverActive(); },
        {addButton(Text::ControlMeasure, Icon::ControlMeasure, [this] { computeFactorsAtGnssPosition(); })});
    // The position is the one the factors were computed for. It is for reading only and is hidden
    // when the factors are entered by hand.
    const PositionRows position = addGeodeticRows(form(), scale.position);
    setReadOnly(position);

    // scale is captured by reference so that the callback sees the present values of m_work; the
    // field pointers are copied because the locals end with this method.
    form().onChange([=, this, &scale] {
        const bool computed = scale.method != ScaleMethod::Entered;
        grid->SetReadOnly(computed);
        elevation->SetReadOnly(computed);
        combined->setText(formatFixed(scale.combined(), kFactorDecimals));
        setRowsVisible(form(), position, computed);
    });
}

ValueField* CTransformSettingsDlg::addScaled(const QString& label, double& value, double factor, int decimals)
{
    // The field is not bound to the member, as the two differ by the factor. Typing 12.5 with
    // factor 1000 stores 0.0125, and the callback below multiplies it back for display. The stored
    // value thus keeps its full precision when it is merely shown with fewer decimals.
    ValueField* field = form().addRow(label, new ValueField(Quantity::Number))->setDecimals(decimals);
    connect(field, &ValueField::valueEntered, this,
            [&value, factor](double typed) { value = typed / factor; });
    form().onChange([field, &value, factor] { field->setValue(value * factor); });
    return field;
}

CBtn* CTransformSettingsDlg::addButton(TextId caption, IconId icon, const std::function<void()>& action)
{
    CBtn* button = form().addWide(new CBtn(caption, icon));
    // The refresh must follow the action, which changes m_work behind the form's back. The flag is
    // set even if the action ends without a change, for instance when the user declines the reset.
    connect(button, &CBtn::clicked, this, [this, action] {
        m_modified = true;
        action();
        form().refresh();
    });
    return button;
}

void CTransformSettingsDlg::showWhen(const std::function<bool()>& condition, const QList<QWidget*>& rows)
{
    // The condition is stored and evaluated again on each form change, so it must read live state
    // and may not refer to locals of the caller.
    form().onChange([this, condition, rows] {
        for (QWidget* row : rows)
            form().setRowVisible(row, condition());
    });
}

bool CTransformSettingsDlg::isFitted() const
{
    // The calculate flag belongs to the similarity and stays set when the user switches to another
    // method, so the method has to be tested as well.
    return m_work.method == Method::Similarity && m_work.similarity.calculate;
}

void CTransformSettingsDlg::recalculate()
{
    succeeded(m_work.Calculate());
    // Runs after a failed calculation too, because the changed option also affects which rows are
    // visible and which are locked.
    form().refresh();
}

void CTransformSettingsDlg::resetParameters()
{
    if (!askYesNo(Text::TransformResetQuestion))
        return;
    // The button is hidden for None and for a fitted similarity, so the other branch deals with
    // similarity parameters entered by hand.
    if (m_work.method == Method::Helmert)
        m_work.helmert = {};
    else
        m_work.similarity.ClearParams();
}

void CTransformSettingsDlg::computeFactorsAtPoint()
{
    const std::optional<QString> name = CTYBaseMainFrame::instance().ShowPointDatabase();
    // Leaving the point list without a choice gives a null point, and the factors stay as they
    // are. A point without a geodetic position is answered with a message, since the factors are
    // computed from latitude, longitude and height.
    const CgPoint* point = name ? PointStoreBase::instance().GetPoint(*name) : nullptr;
    if (point && point->geodetic)
        succeeded(m_work.scale.ComputeFactors(geoPosOf(*point->geodetic)));
    else if (point)
        showMessage(Text::ControlNotGeodetic);
}

void CTransformSettingsDlg::computeFactorsAtGnssPosition()
{
    // The receiver is checked again because it may have stopped since the button was shown. The
    // measured position is read only after the command has reported success.
    if (receiverActive() && GnssBase::instance().OnGNSSCommand(GnssCommand::PositionOnly))
        succeeded(m_work.scale.ComputeFactors(geoPosOf(GnssBase::instance().measuredPosition())));
}
