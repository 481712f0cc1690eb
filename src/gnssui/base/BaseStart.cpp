/*
 * Carries out the steps shared by the ways of starting a base, each as a free function that the
 * dialogs call in turn. The usual order is position into the profile, point stored, antenna
 * confirmed, journal written, hand-over to the link page. The functions pass little between them:
 * they meet in the manager's current profile, which one step changes and a later one reads. Grid
 * coordinates cross this boundary in the project's unit, while the conversion itself works in
 * metres.
 */
#include "gnssui/base/BaseStart.h"

#include "coord/CGPSPosition.h"
#include "gnss/G2.h"
#include "gnssui/profiles/GnssPages.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"

namespace BaseStart {

// A failed conversion is returned as it is, so the caller can show its message.
Result<Coord3> toGrid(const GeoPos& position)
{
    Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(position);
    if (!grid)
        return grid;
    const CSurveyUtility& units = GetUtility();
    return Coord3{units.fromMetres(grid->north), units.fromMetres(grid->east), units.fromMetres(grid->elev)};
}

// An undefined elevation is converted as 0 m, so the height in the result then stands for no
// measured height.
Result<GeoPos> toGeodetic(Coord3 grid)
{
    const CSurveyUtility& units = GetUtility();
    return CGPSPosition::instance().ConvertToGeodetic({units.toMetres(grid.north), units.toMetres(grid.east),
                                                       defined(grid.elev) ? units.toMetres(grid.elev) : 0.0});
}

// The profile is changed first, then the connected receiver's settings, and the file is saved
// last. Without a driver the profile alone is updated.
void setProfilePosition(const GeoPos& position)
{
    CGPSConfig& config = G2::instance().config();
    config.current.Reference.Latitude = position.latitude;
    config.current.Reference.Longitude = position.longitude;
    config.current.Reference.Height = position.height;
    config.StoreCurrentProfile();
    // The connected receiver starts its base from this position.
    if (G2Base* driver = G2::instance().driver())
        driver->changeSettings([&](G2ReceiverSettings& settings) {
            settings.reference = G2DataPosGeod{
                .latitude = position.latitude, .longitude = position.longitude, .height = position.height};
        });
    if (CSettingsXML* settings = CSettingsXML::find())
        (void)settings->Save();
}

// The tests run from left to right: no point store means no question, and a no means no store
// dialog. `work` is the function's own copy, so the caller's point stays as it was.
std::optional<Pnt> offerToStore(const QString& title, Pnt work, const GeoPos& position, TextId question,
                                const Caption& storeTitle)
{
    PointStoreBase* points = PointStoreBase::find();
    if (!points || !Prompt::yesNo(title, question) ||
        !points->EditStorePoint(work, StoreFlag::Measured, storeTitle.text()))
        return std::nullopt;
    // The point keeps the position the base was set up on, so that re-processing finds it.
    StoreOptions geodetic{.allowUpdate = true};
    // The dialog has already stored the point, so this second store has to be allowed to update
    // it.
    geodetic.geodetic = PointGeodetic{position.latitude, position.longitude, position.height, 0, 0, 0};
    (void)points->StorePoint(work, geodetic);
    return work;
}

// The page edits the current profile; it is stored before the check and save that follow.
void confirmAntenna()
{
    GnssProfilePages::ShowAntennaPage();
    G2::instance().config().StoreCurrentProfile();
    GnssProfilePages::validateAndSave();
}

// `base` is empty when the surveyor stored no point; the set-up is journalled all the same.
void journal(const std::optional<Pnt>& base, const GeoPos& position)
{
    JournalBase* journal = JournalBase::find();
    if (!journal)
        return;
    const G2& manager = G2::instance();
    const CSurveyUtility& units = GetUtility();
    // The manager gives the heights in metres and the journal takes them in the project's unit.
    // Latitude and longitude stay in degrees.
    const AntennaRecord antenna{
        .reducedHeight = units.fromMetres(manager.GetAntennaHeight(AntennaHeightKind::PhaseCentre)),
        .measuredHeight = units.fromMetres(manager.GetAntennaHeight(AntennaHeightKind::Entered)),
        .model = manager.config().journalAntenna()};
    journal->WriteBaseSetup(base, antenna, position.latitude, position.longitude,
                            units.fromMetres(position.height));
}

void handOver(G2& manager)
{
    // Marked before the page opens, since the base link is started from there.
    if (G2Base* driver = manager.driver())
        driver->setBaseStarted(true);
    GnssProfilePages::ShowLinkPage(true);
}

} // namespace BaseStart
