#pragma once

#include "ui/dialogs/CZVDialog.h"

/// Asks which column of a shapefile's table gives the code of each record's points and figure.
class CImportShapeDlg : public CZVDialog {
    Q_OBJECT

public:
    CImportShapeDlg(const QString& typeName, const QStringList& fields);

    /// The chosen column, -1 for none; nothing when the user cancelled.
    [[nodiscard]] static std::optional<int> ChooseAttributeField(const QString& typeName,
                                                                 const QStringList& fields);

    [[nodiscard]] int field() const { return m_choice - 1; }

private:
    int m_choice = 0;
};
