#pragma once

#include "coord/localisation/Localisation.h"
#include "ui/dialogs/CZVDialog.h"

class ButtonRow;
class CBtn;
class CEditEx;
class CGridCtrl;
class CStaticEx;
class CheckBox;
class Form;
class PointTransform;

/// Fits a plane similarity (rotation, shift, scale and the vertical terms) to pairs of project points, a
/// source point and the local point it should become, and moves points with it. The pairs and the fit are
/// the job's second set, kept with the localisation; Apply does not save them.
class CTransformControlRTSDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `selected` are the points chosen in the point database, or empty to ask for a range at Apply.
    CTransformControlRTSDlg(PointTransform& transform, QStringList selected);

    /// Moves the points by the fitted similarity; false when nothing was moved.
    bool Apply();
    [[nodiscard]] const CTransControl& pairs() const { return m_control; }
    [[nodiscard]] const CTransSimilarity& similarity() const { return m_similarity; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Mode { List, EditPair, NewPair };

    void SetMode(Mode mode);
    void fillList();
    void showPair();
    void takePoint(bool local, const QString& name);
    void deletePair();
    void deleteAll();
    void acceptPair();
    [[nodiscard]] QStringList reportLines() const;

    PointTransform& m_transform;
    QStringList m_selected;
    CTransControl m_control;
    CTransSimilarity m_similarity;
    CCtrlPnt m_pair;
    Mode m_mode = Mode::List;
    int m_editedRow = -1;
    bool m_modified = false;
    bool m_editorChanged = false;

    ButtonRow* m_buttons;
    ButtonRow* m_moreButtons;
    CGridCtrl* m_list;
    Form* m_editor;
    CEditEx* m_sourceField;
    CEditEx* m_localField;
    CStaticEx* m_sourceAt;
    CStaticEx* m_localAt;
    QString m_sourceName;
    QString m_localName;
};
