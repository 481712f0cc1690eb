/*
 * Gets one distance from the keyboard or from a handheld distance meter, whichever comes first.
 * Opening the dialog connects to the driver if a handheld device can answer, and a usable reading
 * then fills the field and closes the dialog as OK. Each way out ends that connection, so a late
 * reading cannot change an accepted distance.
 */
#include "measure/manual/CManualDistanceDlg.h"

#include "instrument/ts/T2.h"
#include "measure/manual/texts.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

CManualDistanceDlg::CManualDistanceDlg(const Caption& caption, bool slope, bool showSlopeChoice)
    : CZVDialog(caption.isEmpty() ? Caption(Text::ManualDistanceTitle) : caption,
                "measurement_mode_manual_distance.htm"),
      m_slope(slope), m_showSlopeChoice(showSlopeChoice)
{
    form().addLength(Text::ManualDistance, m_distance);
    const QList<RadioButton*> kinds =
        form().addRadios(m_slope, {{Text::ManualSlope, true}, {Text::ManualHorizontal, false}});
    // With the choice hidden, m_slope keeps the value given to the constructor.
    form().setRowVisible(kinds.front(), m_showSlopeChoice);
    m_waiting = form().addNote(Text::ManualWaitingForDevice);
}

CManualDistanceDlg::~CManualDistanceDlg()
{
    stopWaiting();
}

void CManualDistanceDlg::OnInitDialog()
{
    T2* driver = T2::find();
    const InstrumentType type = ProgramSettings::instance().instrumentType;
    // The tests run from left to right, so the link is checked only for a driver that exists and
    // reports a handheld laser.
    const bool deviceMayMeasure = (type == InstrumentType::TotalStation || type == InstrumentType::Disto) &&
                                  driver && driver->IsHandheldLaser(true) && driver->CheckLink();
    // Dropped before connecting again, or a dialog opened twice would handle each reading twice.
    stopWaiting();
    if (deviceMayMeasure)
        m_device = connect(driver, &T2::handheldDistanceRead, this, [this, driver] {
            // A shot without a length is passed over: the device's next one may have it.
            const double distance = driver->GetTargetRecord().distance;
            if (!defined(distance) || distance <= 0)
                return;
            stopWaiting();
            m_distance = distance;
            form().refresh();
            // The base class is called directly: the reading has already passed the test that OnOK
            // makes.
            CZVDialog::OnOK();
        });
    form().setRowVisible(m_waiting, deviceMayMeasure);
    form().refresh();
}

void CManualDistanceDlg::stopWaiting()
{
    if (m_device)
        disconnect(m_device);
    // An emptied handle makes further calls harmless, as when the destructor follows OnOK.
    m_device = {};
}

void CManualDistanceDlg::OnOK()
{
    if (!defined(m_distance) || m_distance <= 0)
        return showMessage(Text::ManualNoDistance);
    stopWaiting();
    CZVDialog::OnOK();
}

void CManualDistanceDlg::OnCancel()
{
    stopWaiting();
    CZVDialog::OnCancel();
}
