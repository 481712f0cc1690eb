#include "app/menu/MenuStateReader.h"

#include "coord/localisation/CTransform.h"
#include "instrument/ts/T2.h"
#include "services/ProgramSettings.h"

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
    // PENDING(shell): the receiver's capabilities

    if (page == MenuPage::Transformation) {
        const Localisation& localisation = CTransform::instance().current();
        state.similarityControl = localisation.method == Localisation::Method::Similarity;
        state.adjustable =
            localisation.method != Localisation::Method::None && localisation.allowPointAdjustment;
    }
    return state;
}
