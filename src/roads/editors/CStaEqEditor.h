#pragma once

#include "roads/AlignmentTY.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CEditEx;
class CStaticEx;

/// Types in or corrects one station equation of an alignment. The station back is always worked out from the
/// stationing before the equation; typing it moves the internal station instead.
class CStaEqEditor : public CZVDialog {
    Q_OBJECT

public:
    /// `index` names the equation to change; without one a new equation starts at `station`, internal.
    CStaEqEditor(const AlignmentTY& alignment, std::optional<std::size_t> index, double station);

    /// The equation as typed, once the dialog ended with OK.
    [[nodiscard]] StaEquation result() const;

    /// Puts the result into the alignment: in place of the equation edited, or as a new one. False, with the
    /// alignment unchanged, where another equation lies at that internal station.
    bool Apply(AlignmentTY& alignment) const;

protected:
    void OnOK() override;

private:
    enum class Field { Internal, Back, Ahead };

    /// A station text without its "+", or nothing when it holds other characters or nothing.
    [[nodiscard]] static std::optional<double> readStationText(const QString& text);
    [[nodiscard]] double backStation() const;
    /// Takes one field's text; false, with the message shown in the message line, when it is refused.
    bool take(Field field);
    void showTexts();
    [[nodiscard]] CEditEx* edit(Field field) const;

    const AlignmentTY& m_alignment;
    std::optional<std::size_t> m_index;
    StaEquationCollection m_others; // the alignment's equations without this one
    double m_internal;
    double m_ahead;
    QString m_description;
    CEditEx* m_internalEdit;
    CEditEx* m_backEdit;
    CEditEx* m_aheadEdit;
    CEditEx* m_descriptionEdit;
    CStaticEx* m_message;
    /// Whether each station field, internal, back and ahead, was last taken.
    std::array<bool, 3> m_valid{true, true, true};
};
