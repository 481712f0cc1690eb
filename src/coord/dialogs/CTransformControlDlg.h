#pragma once

#include "coord/dialogs/ControlPairEditor.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;

/// Builds the control pairs of the localisation and shows their residuals. It works on a copy, which OK makes
/// the job's. Modeless, since it steps aside for the map and for a GNSS measurement.
class CTransformControlDlg : public CZVDialog {
public:
    explicit CTransformControlDlg(Localisation start);

    /// A position just measured as control: it goes into the pair being edited, or begins a new one.
    void AddMeasured(const GeoPos& position);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Mode { List, EditPair, NewPair };

    void SetMode(Mode mode);
    void fillList();
    void addPair();
    void editPair();
    void deletePair();
    void acceptPair();
    void pickPoint(ControlPairEditor::Side side);
    void takePoint(ControlPairEditor::Side side, const QString& name);
    std::optional<Pnt> nearestPoint(const GeoPos& position) const;

    Localisation m_work;
    Mode m_mode = Mode::List;
    int m_editedRow = 0;
    bool m_modified = false;
    ButtonRow* m_buttons;
    CGridCtrl* m_list;
    ControlPairEditor* m_editor;
};
