#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <QMetaObject>

class CStaticEx;

/// Asks for one distance, typed or sent by a connected handheld distance meter, which closes the dialog with
/// it. The distance is a slope or a horizontal one, as the user chooses where that is offered.
class CManualDistanceDlg : public CZVDialog {
    Q_OBJECT

public:
    /// An empty caption keeps the usual title.
    explicit CManualDistanceDlg(const Caption& caption = {}, bool slope = true, bool showSlopeChoice = true);
    ~CManualDistanceDlg() override;

    /// Project unit; never 0 after OK.
    [[nodiscard]] double distance() const { return m_distance; }
    [[nodiscard]] bool isSlope() const { return m_slope; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void stopWaiting();

    double m_distance = 0;
    bool m_slope = true;
    bool m_showSlopeChoice = true;
    QMetaObject::Connection m_device;
    CStaticEx* m_waiting;
};
