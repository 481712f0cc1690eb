#pragma once

#include "features/linework/LinePartition.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;
class CComboEx;
class CEditEx;

/// Divides one straight segment or arc about a centre of a figure into parts: by their number, by an
/// interval or by an arc angle. The new points show on the map; Apply stores them with the next free ids and
/// puts them into the figure, which keeps its number, code, name and state.
class CLinePartitionToolbar : public CZVToolbar {
    Q_OBJECT

public:
    CLinePartitionToolbar();

    /// Divides the segment that leaves `node`; one that cannot be divided closes the strip again.
    void Start(FigureNodeRef node);

    void OnCancel() override;

    /// The new points' positions for the method and value in force.
    [[nodiscard]] std::vector<Coord3> previewPoints() const;
    [[nodiscard]] bool canApply() const { return m_canApply; }
    void OnApply();

private:
    void OnMethodChanged();
    void OnValueChanged(bool showErrors);
    void ShowValue();
    void DrawPreview(bool removeOnly = false);
    [[nodiscard]] const FigInfo* figure() const;
    void back();

    FigureNodeRef m_node;
    PartitionMethod m_method = PartitionMethod::Parts;
    bool m_methodChosen = true;
    double m_value = 2.0;
    bool m_canApply = false;
    CComboEx* m_methods;
    CEditEx* m_valueField;
    CBtn* m_apply;
    CBtn* m_close;
};
