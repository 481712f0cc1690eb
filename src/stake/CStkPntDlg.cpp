#include "stake/CStkPntDlg.h"

#include "instrument/ts/COrientate.h"
#include "model/landxml/LXDocTY.h"
#include "model/points/CSvPnts.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/MenuAppBase.h"
#include "services/TraverseCtrlBase.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

#include <cmath>

namespace {

// A staked point closer than this to the design point is the design point.
constexpr double kSamePosition = 1e-7;
// A direction or distance this small is no offset.
constexpr double kNoOffset = 1e-5;

/// A point of the project, or else of a LandXML map layer, where the file holds it.
const CgPoint* findDesignPoint(const QString& name)
{
    const CSvPnts* points = CSvPnts::find();
    if (const CgPoint* stored = points ? points->GetPoint(name) : nullptr)
        return stored;
    const BackgroundLayers* layers = BackgroundLayers::find();
    if (!layers || name.isEmpty())
        return nullptr;
    for (const auto& layer : layers->layers())
        if (layer->kind == BackgroundLayers::Kind::LandXml && layer->document)
            if (const CgPoint* found = layer->document->FindPoint(name))
                return found;
    return nullptr;
}

bool moved(double a, double b)
{
    if (defined(a) != defined(b))
        return true;
    return defined(a) && std::abs(a - b) > kSamePosition;
}

} // namespace

CStkPntDlg::CStkPntDlg(StkManager& manager)
    : CZVDialog(Text::StakePointsTitle, "stake_points.htm"), m_manager(manager)
{
    SetOkButton(Text::StakePointsStake);
    Form& f = form();
    // Side by side where the screen is wide, so that the choices at the foot show without scrolling.
    f.setTwoColumns();
    m_nameField = f.addPointName(Text::StakePointsId, m_name);
    m_code = f.addReadout(Text::StakePointsCode);
    f.startLine();
    for (std::size_t axis = 0; axis < m_coordinates.size(); ++axis)
        m_coordinates[axis] = f.addReadout(GetUtility().GetCoordLabel(int(axis)));
    m_elevationField = f.addLength(Text::StakePointsElevation, m_elevation);
    m_elevationField->setOptional();
    f.addDirection(Text::StakePointsDirection, m_angleOffset);
    f.addLength(Text::StakePointsDistance, m_distOffset);
    ButtonRow* buttons = f.addButtons();
    buttons->add(Text::StakePointsPrevious, Icon::StakePrevious, [this] { step(true); });
    buttons->add(Text::StakePointsNext, Icon::StakeNextPoint, [this] { step(false); });
    // Pressed while the next point is the nearest one.
    m_nearestButton = buttons->add(Text::StakePointsNearest, Icon::StakeNearest, [this] { OnFindNearest(); });
    buttons->add(Text::StakePointsList, Icon::StakeList, [this] {
        EndModeless();
        m_manager.ShowStakeList(m_design.name, this);
    });
    f.addCheck(Text::StakePointsUseList, m_useStakeList);
    f.addCheck(Text::StakePointsRepeat, m_repeat);
    m_dontShowField = f.addCheck(Text::StakePointsDontShow, m_dontShowAgain);
    connect(&f, &Form::changed, this, &CStkPntDlg::onChanged);
    // The point's coordinates follow the name as it is typed, not only once the field is left.
    connect(m_nameField, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_name = typed;
        lookUpName();
        const int cursor = m_nameField->cursorPosition();
        Refresh();
        // Showing the name again must not move the cursor nor count the typing as committed.
        m_nameField->setCursorPosition(cursor);
        m_nameField->setModified(true);
    });
}

void CStkPntDlg::InitForPoint(const std::optional<Pnt>& point)
{
    if (point) {
        m_design = *point;
        m_typedElevation = kUndefined;
        m_unknown = false;
    }
    m_name = m_design.name;
    m_useStakeList = m_manager.settings().useStakeList;
    m_nearest = m_manager.settings().findNextNearest;
    m_repeat = m_manager.repeatPoint;
    Refresh();
    m_nameField->setFocus();
}

bool CStkPntDlg::HasOffsets() const
{
    return std::abs(m_distOffset) >= kNoOffset || std::abs(m_angleOffset) >= kNoOffset;
}

void CStkPntDlg::Forget()
{
    m_design = {};
    m_computed = {};
    m_name.clear();
    m_unknown = false;
    m_typedElevation = kUndefined;
}

void CStkPntDlg::onChanged(QWidget* field)
{
    if (field == m_nameField) {
        lookUpName();
    } else if (field == m_elevationField) {
        // Null in, null out: an elevation typed for a point without one is that point's, and no offset.
        if (m_design.Is2d())
            m_typedElevation = m_elevation;
        else
            m_heightOffset = defined(m_elevation) ? m_elevation - m_design.elev : 0.0;
    }
    m_manager.settings().useStakeList = m_useStakeList;
    m_manager.repeatPoint = m_repeat;
    Refresh();
}

void CStkPntDlg::lookUpName()
{
    const CgPoint* stored = findDesignPoint(m_name.trimmed());
    m_design = stored ? stored->getPnt() : Pnt{};
    m_unknown = !stored && !m_name.trimmed().isEmpty();
    m_typedElevation = kUndefined;
}

void CStkPntDlg::Refresh()
{
    m_computed = m_design;
    if (m_design.IsDefined() && std::abs(m_distOffset) >= kNoOffset)
        m_computed.SetCoords(
            withElevation(dcalc_trav(m_design, m_angleOffset, m_distOffset).plan(), m_design.elev));
    m_computed.elev = m_design.Is2d() ? m_typedElevation : m_design.elev + m_heightOffset;
    m_elevation = m_computed.elev;
    const CSurveyUtility& units = GetUtility();
    for (std::size_t axis = 0; axis < m_coordinates.size(); ++axis)
        m_coordinates[axis]->setText(m_design.IsDefined() ? units.GetCoordValue(int(axis), m_computed)
                                                          : QString());
    // A name that names no point says so where the point's code would be.
    m_code->setText(m_unknown ? CLoadStr(Text::StakePointsUnknown) : m_design.desc);
    const bool offsets = HasOffsets();
    if (offsets)
        m_dontShowAgain = false;
    form().setRowEnabled(m_dontShowField, !offsets);
    okButton().setEnabled(m_design.IsDefined() && !m_design.name.isEmpty());
    m_nearestButton->SetCheck(m_manager.settings().findNextNearest);
    form().refresh();
}

void CStkPntDlg::step(bool backwards)
{
    m_manager.settings().findNextNearest = false;
    m_nearest = false;
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* next =
        points ? FindNextStakePoint(*points, m_design.name, m_useStakeList, backwards) : nullptr;
    if (next) {
        m_design = next->getPnt();
        m_name = m_design.name;
        m_typedElevation = kUndefined;
        m_unknown = false;
    }
    m_heightOffset = 0.0;
    Refresh();
}

void CStkPntDlg::OnFindNearest()
{
    bool& nearest = m_manager.settings().findNextNearest;
    nearest = !nearest;
    m_nearest = nearest;
    if (nearest)
        FindNearestFromHere();
    m_heightOffset = 0.0;
    Refresh();
}

void CStkPntDlg::FindNearestFromHere()
{
    std::optional<Pnt> here = m_manager.GetCurrentPosition();
    if (!here)
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            here = traverse->GetSetup().GetOccupiedPnt();
    if (!here)
        return;
    const std::optional<Pnt> found =
        m_manager.SelectNextPoint(*here, {}, {.nearest = true, .listOnly = m_useStakeList});
    if (!found) {
        CPrompt(title()).ShowMessage(m_useStakeList ? Text::StakeNoNearestInList
                                                    : Text::StakePointsNoNearest);
        return;
    }
    m_design = *found;
    m_name = found->name;
    m_typedElevation = kUndefined;
    m_unknown = false;
}

void CStkPntDlg::OnOK()
{
    // A typed point is checked as one that the manager chose: not the station, and staked again only on
    // purpose.
    if (!m_manager.restakeConfirmed && !m_manager.CheckPointStakeable(m_design, true))
        return;
    Pnt staked = m_computed;
    // A new position, not the design point: it goes by the design point and the offset from it.
    QString offsetFrom;
    if (moved(staked.north, m_design.north) || moved(staked.east, m_design.east) ||
        moved(staked.elev, m_design.elev)) {
        staked.name.clear();
        const CSurveyUtility& units = GetUtility();
        offsetFrom = HasOffsets() ? CLoadStr(Text::StakeOffsetFrom)
                                        .arg(m_design.name, units.FormatLength(m_distOffset),
                                             units.formatDirection(m_angleOffset))
                                  : m_design.name;
        if (!m_design.Is2d() && std::abs(m_heightOffset) >= kNoOffset)
            offsetFrom =
                CLoadStr(Text::StakeOffsetFromHeight).arg(offsetFrom, units.FormatLength(m_heightOffset));
    }
    if (m_dontShowAgain)
        m_manager.settings().showPointLayoutDlg = false;
    EndModeless();
    if (!m_manager.StartPointStaking(staked, offsetFrom))
        ShowModeless(true);
    m_manager.restakeConfirmed = false;
}

void CStkPntDlg::OnCancel()
{
    m_angleOffset = m_distOffset = m_heightOffset = 0.0;
    Forget();
    EndModeless();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
