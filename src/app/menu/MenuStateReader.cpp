#include "app/menu/MenuStateReader.h"

#include "app/link/InstrumentLink.h"
#include "services/ProgramSettings.h"

MenuState readMenuState(MenuPage page)
{
    const ProgramSettings& settings = ProgramSettings::instance();
    MenuState state{.instrument = settings.instrumentType,
                    .stationSetUp = InstrumentLink::instance().isStationSetUp(),
                    .gnssAdvanced = settings.gpsAdvancedSettings};
    // PENDING(app): the total station's and the receiver's capabilities

    // PENDING(coord): for MenuPage::Transformation, similarityControl and adjustable
    Q_UNUSED(page)
    return state;
}
