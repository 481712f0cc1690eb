#include "measure/offsets/CDistOffsetDlg.h"

#include "instrument/ts/T2.h"
#include "measure/offsets/texts.h"
#include "services/CTYBaseApp.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/settings/CSettingsXML.h"

CDistOffsetDlg::CDistOffsetDlg() : CZVDialog(Text::DistOffsetTitle, "measurement_mode_distance_offset.htm")
{
    SetOkButton(Text::DistOffsetStore);
    const auto signButton = [this](bool& positive) {
        auto* button = new CBtn;
        button->onTap([this, &positive] {
            positive = !positive;
            UpdateDisplay();
        });
        return button;
    };
    m_alongButton = signButton(m_alongPositive);
    m_acrossButton = signButton(m_acrossPositive);
    m_heightButton = signButton(m_heightPositive);
    // Only the buttons give signs: a typed negative value counts by its size.
    const auto sizeField = [this](const Caption& label, double& value, CBtn* sign) {
        ValueField* field = form().addLength(label, value);
        form().addTrailer(field, sign);
        connect(field, &ValueField::valueEntered, this, [this, &value](double entered) {
            value = std::abs(entered);
            UpdateDisplay();
        });
        return field;
    };
    m_alongField = sizeField(Text::DistOffsetAlong, m_along, m_alongButton);
    sizeField(Text::DistOffsetAcross, m_across, m_acrossButton);
    sizeField(Text::DistOffsetHeight, m_height, m_heightButton);
    form().addRadios(m_fromInstrument,
                     {{Text::DistOffsetFromInstrument, true}, {Text::DistOffsetFromTarget, false}});
}

void CDistOffsetDlg::OnInitDialog()
{
    const T2* driver = T2::find();
    m_fromInstrument = !driver || driver->GetTsProfile().userAtInstrument;
    m_along = m_across = m_height = 0;
    UpdateDisplay();
    // The distance along the sight is the one most often typed, over its zero, also when the dialog comes
    // back for the next shot with the focus where it was left.
    m_alongField->setFocus();
    m_alongField->selectAll();
}

void CDistOffsetDlg::UpdateDisplay()
{
    m_alongButton->setCaption(m_alongPositive ? Text::DistOffsetForward : Text::DistOffsetBack);
    m_acrossButton->setCaption(m_acrossPositive ? Text::DistOffsetRight : Text::DistOffsetLeft);
    m_heightButton->setCaption(m_heightPositive ? Text::DistOffsetUp : Text::DistOffsetDown);
    form().refresh();
}

void CDistOffsetDlg::OnOK()
{
    m_along = m_alongPositive ? m_along : -m_along;
    m_across = m_acrossPositive ? m_across : -m_across;
    m_height = m_heightPositive ? m_height : -m_height;
    // Seen from the prism, forward is towards the instrument and right is the instrument's left.
    if (!m_fromInstrument) {
        m_along = -m_along;
        m_across = -m_across;
    }
    if (T2* driver = T2::find(); driver && driver->GetTsProfile().userAtInstrument != m_fromInstrument) {
        driver->GetTsProfile().userAtInstrument = m_fromInstrument;
        if (CSettingsXML* settings = CSettingsXML::find())
            (void)settings->Save();
        if (CTYBaseApp* app = CTYBaseApp::find())
            (void)app->SaveIniSettings();
    }
    CZVDialog::OnOK();
}
