#pragma once

#include "ui/dialogs/CZVDialog.h"

class AutomapObjectTY;
class CBtn;
class CComboEx;
class CheckBox;

/// Edits the style of one code of the library: description, symbol with its size and colour, line colour and
/// layer, whether its points are joined, and whether they stay out of the surface.
class CDlgAutomapAttr : public CZVDialog {
    Q_OBJECT

public:
    CDlgAutomapAttr();

    /// Loads the row's style and runs the dialog; true on OK.
    bool RunForRow(const AutomapObjectTY& row);
    /// Writes the dialog's values into the row, which saves the library file. False when a value was refused
    /// or the file could not be written (the user has been told).
    bool ApplyToRow(AutomapObjectTY& row) const;

    /// The style as edited.
    struct Style {
        QString description;
        double size = 0;
        QString layer;
        bool connect = false;
        bool excluded = false;
        int symbol = 0;
        int symbolColour = 0;
        int lineColour = 0;
    };
    [[nodiscard]] const Style& style() const { return m_style; }
    /// The first thing wrong with a style, if anything.
    [[nodiscard]] static std::optional<TextId> Validate(const Style& style);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void RefreshView();
    void pickSymbol();
    void pickColour(int& colour, TextId caption);

    Style m_style;
    QString m_rowName;
    CBtn* m_symbol;
    CBtn* m_symbolColour;
    CBtn* m_lineColour;
    CComboEx* m_layer;
};
