#pragma once

#include "app/frame/TopoState.h"
#include "app/link/InstrumentLink.h"
#include "app/menu/CMenuApp.h"
#include "app/project/SetupAssistant.h"
#include "cogo/CogoTools.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "coord/CGPSPosition.h"
#include "coord/dialogs/LocalisationTools.h"
#include "coord/localisation/CTransform.h"
#include "exchange/ascii/AsciiOutSpec.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "gnss/G2.h"
#include "gnss/profiles/GnssReceiverLink.h"
#include "gnssui/CGnssScreens.h"
#include "instrument/ts/T2.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/offsets/COffsets.h"
#include "measure/setup/TraverseCtrl.h"
#include "raw/journal/CTDSRaw.h"
#include "services/ProgramSettings.h"
#include "stake/StkManager.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

/// The objects that live for the whole run, in the order in which they are made; they end in the reverse
/// order. They exist before the settings files are read and before the main window, and are found through
/// Service. What lives only while a project is open belongs to CTessalyDoc.
struct ProgramObjects {
    ProgramObjects();

    // Settings
    ProgramSettings settings;
    CSurveyUtility utility;
    CSettingsXML settingsXml;
    CBTDeviceCollection bluetoothDevices;
    GroupCodeDefaults groupCodeDefaults;
    AsciiExportSettings asciiExport;

    // The map
    KRVModel mapModel;
    KRVView mapView{mapModel};

    // Coordinate systems
    CGPSPosition position;
    CTransform localisation;
    LocalisationTools localisationTools;

    // Instruments
    T2 totalStation;

    G2 gnss;
    CGnssScreens gnssScreens;
    GnssReceiverLink receiverLink; ///< the profile pages' way to the receiver

    // Measuring
    TraverseCtrl traverse;
    CCoordAv_CollectionManager averaging;
    COffsets offsets;

    // The journal
    CTDSRaw raw;

    // Tools that keep their state
    SurfaceTools surfaceTools;
    CogoTools cogoTools;
    StkManager stakeout;

    // The shell
    TopoState topo;
    InstrumentLink instrumentLink;
    SetupAssistant setupAssistant;
    CMenuApp menu;
};
