#include "app/menu/MenuStateReader.h"

#include "cogo/CogoTools.h"
#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/base/G2Base.h"
#include "instrument/ts/T2.h"
#include "services/ProgramSettings.h"

#include <QGuiApplication>

MenuState readMenuState(MenuPage page)
{
    const ProgramSettings& settings = ProgramSettings::instance();
    const T2& station = T2::instance();
    MenuState state{.instrument = settings.instrumentType,
                    .stationSetUp = station.IsStationSetUp(),
                    .disto3D = station.Is3DDistoSelected(),
                    .canTurn = station.CanTurn(),
                    .autoLocation = station.SupportsAutoLocation(),
                    .gnssAdvanced = settings.gpsAdvancedSettings};
    if (page == MenuPage::MeasureModes && IsRover(state.instrument))
        if (const G2* gnss = G2::find())
            readReceiverState(state, gnss->driver(), gnss->IsReceiverActive());

    if (page == MenuPage::Transformation) {
        const Localisation& localisation = CTransform::instance().current();
        state.similarityControl =
            localisation.method == Localisation::Method::Similarity && localisation.similarity.calculate;
        state.adjustable =
            localisation.method != Localisation::Method::None && localisation.allowPointAdjustment;
    }
    if (page == MenuPage::RotateTranslate)
        state.transformedPoints = CogoTools::find() && CogoTools::instance().HasTransformedPoints();
    return state;
}

void readReceiverState(MenuState& state, G2Base* driver, bool active)
{
    if (!driver)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    state.rawLogging = driver->IsRawLogging();
    QGuiApplication::restoreOverrideCursor();
    state.tilt = active && driver->HasTiltSensor();
    // No driver here measures a tilt offset, so that mode stays off.
    state.tiltOffset = false;
}
