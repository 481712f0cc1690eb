/*
 * Fills a dialog of plain text notes while it is constructed, going from the system to its datum,
 * its projection and its ellipsoid. The values are asked of the CGeoCoordSys at that moment and
 * not kept.
 */
#include "coord/dialogs/CoordSysDetailsDlg.h"

#include "coord/dialogs/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/form/Form.h"

CoordSysDetailsDlg::CoordSysDetailsDlg(const CGeoCoordSys& system)
    : CZVDialog(system.name(), "Coordinate_System.htm")
{
    useCloseButtonOnly();
    // A label with nothing after it is left out, for example the area of use when PROJ states
    // none.
    const auto addLine = [this](TextId label, const QString& value) {
        if (!value.isEmpty())
            form().addNote(u"%1: %2"_s.arg(CLoadStr(label), value));
    };
    form().addGroup(Text::CoordSysTitle);
    form().addNote(system.description());
    addLine(Text::CoordSysArea, system.areaOfUse());
    addLine(Text::CoordSysUnit, system.axes().unitName);

    form().addGroup(Text::CoordSysDatum);
    form().addNote(system.datumName());
    const auto shift = system.datumTransformation();
    // Without a usable transformation the reason takes the place of its name, and the accuracy
    // line is left out.
    addLine(Text::CoordSysShift, shift ? shift->name : shift.message());
    if (shift)
        addLine(Text::CoordSysAccuracy, shift->accuracy ? formatExact(*shift->accuracy) + u" m"_s
                                                        : CLoadStr(Text::CoordSysAccuracyUnknown));
    addFields(system.ListDatumParams());

    // A geographic system has no projection, so it gets no such group.
    if (system.isProjected()) {
        form().addGroup(Text::CoordSysProjection);
        form().addNote(system.projectionName());
        addFields(system.ListProjectionParams());
    }
    form().addGroup(Text::CoordSysEllipsoid);
    form().addNote(system.ellipsoidName());
    addFields(system.ListEllipsoidParams());
}

void CoordSysDetailsDlg::addFields(const QList<CGeocsField>& fields)
{
    for (const CGeocsField& field : fields)
        form().addNote(u"%1: %2"_s.arg(field.label, field.FormatValue()));
}
