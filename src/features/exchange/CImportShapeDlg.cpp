/*
 * Asks which attribute field of a shape file holds the code, with an empty result when the user
 * cancels.
 */
#include "features/exchange/CImportShapeDlg.h"

#include "features/exchange/texts.h"
#include "ui/form/Form.h"

CImportShapeDlg::CImportShapeDlg(const QString& typeName, const QStringList& fields)
    : CZVDialog(Text::ShapeImportChooserTitle, "shape_file_import.htm")
{
    form().addNote(CLoadStr(Text::ShapeImportChooserText).arg(typeName));
    Form::Choices<int> choices{{Text::ShapeImportNoField, 0}};
    // Fields are numbered from 1, as 0 means no field: with fields NAME and CODE, choosing CODE
    // gives 2.
    for (int i = 0; i < fields.size(); ++i)
        choices.push_back({fields[i], i + 1});
    form().addChoice(Text::ShapeImportCodeColumn, m_choice, choices);
}

std::optional<int> CImportShapeDlg::ChooseAttributeField(const QString& typeName, const QStringList& fields)
{
    CImportShapeDlg dialog(typeName, fields);
    if (!dialog.confirmed())
        return std::nullopt;
    return dialog.field();
}
