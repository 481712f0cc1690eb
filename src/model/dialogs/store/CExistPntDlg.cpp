#include "model/dialogs/store/CExistPntDlg.h"

#include "model/dialogs/store/icons.h"
#include "model/dialogs/store/texts.h"
#include "platform/geometry/Pnt.h"
#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

CExistPntDlg::CExistPntDlg(const Pnt& stored, const Pnt& fresh, const QString& nextFreeName,
                           bool offerAveraging)
    : CZVDialog(Text::PointExistsTitle)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::PointExistsOverwrite, IconId{});
    SetExtraButton(Text::PointExistsUseNext, Icon::Next);
    SetCancelButton(Text::PointExistsBack, Icon::Back);

    CStaticEx* message =
        form().addWide(new CStaticEx(CLoadStr(Text::PointExistsMessage).arg(stored.name, nextFreeName)));
    message->setWordWrap(true);
    if (!offerAveraging)
        return;

    const auto change = [](double from, double to) { return defined(from, to) ? to - from : kUndefined; };
    const Coord3 difference{change(stored.north, fresh.north), change(stored.east, fresh.east),
                            change(stored.elev, fresh.elev)};
    for (const int position : {0, 1, 2}) {
        form().addReadout(CLoadStr(Text::PointExistsDifference).arg(GetUtility().GetCoordLabel(position)),
                          GetUtility().GetCoordValue(position, difference));
    }
    form().addButtons()->add(CLoadStr(Text::StoreAverage) + u' ' + stored.name, Icon::PointAverage,
                             [this] { EndDialog(DialogResult::Other); });
}
