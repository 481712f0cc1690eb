#pragma once

#include "measure/offsets/COffsets.h"
#include "platform/base/Status.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CEditEx;

/// What the total-station and GNSS offsets dialogs share: they edit a copy of the program's offsets, with
/// three buttons for when they apply and three typed values, each with a button that zeroes it. OK takes the
/// texts into the copy and the copy into the program's record; Cancel leaves the record as it was.
class COffsetsDlgBase : public CZVDialog {
    Q_OBJECT

public:
    [[nodiscard]] const COffsets& editedOffsets() const { return m_record; }

protected:
    /// Edits a copy of `record`. A copy, unlike a record made afresh, does not stand in for the program's.
    explicit COffsetsDlgBase(COffsets& record);

    /// Adds a row for one of the three values; `trailer`, when given, goes between the field and its zero
    /// button.
    CEditEx* addValue(int index, const Caption& label, QWidget* trailer = nullptr);
    /// The value's text in the project's format.
    [[nodiscard]] virtual QString formatted(int index, double value) const = 0;
    /// Parses the value's text; a parse error gives its message.
    virtual bool parse(int index, const QString& text, double& value, QString& error) const = 0;
    /// A parsed value into `value`, or its message into `error`.
    static bool take(const Result<double>& parsed, double& value, QString& error);
    /// Takes the texts into the copy; on a bad entry `failed` and `error` say which and why.
    virtual bool takeTexts(int& failed, QString& error) = 0;
    /// Whether typing this value switches offsets that are off on for the next observation.
    [[nodiscard]] virtual bool switchesOn(int index) const = 0;
    virtual void UpdateButtons();
    /// After the texts were filled from the record: they count as not typed.
    void showTexts();

    void OnOK() override;

    COffsets m_record;
    std::array<QString, 3> m_texts;

private:
    void leaveField(int index);

    COffsets* m_target = nullptr;
    std::array<CEditEx*, 3> m_fields{};
    std::array<QString, 3> m_before;
    std::array<CBtn*, 3> m_states{};
};
