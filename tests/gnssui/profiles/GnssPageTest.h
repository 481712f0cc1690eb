/*
 * Lets tests drive the GNSS profile pages without a real receiver. The fake answers from public
 * fields that a test sets beforehand and logs operations such as connecting or starting the link,
 * so a test can check both what a page stored and what it asked for. The fixture attaches
 * Bluetooth devices, profiles and correction servers to one settings file and selects a profile
 * before a page opens.
 */
#pragma once

#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "gnss/profiles/G2ReceiverControl.h"
#include "gnssui/profiles/GnssPages.h"
#include "support/FakeShell.h"
#include "support/Testing.h"
#include "support/ui/ScreenDriver.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"

/// A GNSS manager as the pages see it, which records what it was asked.
struct FakeReceiver : G2ReceiverControl {
    bool connected = false;
    bool connects = true;
    bool linkRunning = false;
    bool antennaTaken = true;
    QString antennaError;
    QStringList calls;
    // Without a value GetSourceTable reports no table at all, which differs from a table with no
    // streams.
    std::optional<std::vector<G2DataNTRIPMountpoint>> table;
    bool ggaAllowed = true;
    structRadioSetupG2 radio;
    std::vector<G2MobileDevice> mobiles;
    bool radioReadable = true;

    bool hasReceiver() const override { return connected; }
    bool IsReceiverActive() const override { return connected; }
    bool Connect(QWidget*) override
    {
        calls << u"connect"_s;
        // Assigns as well as returns: with connects false, a receiver connected before counts as
        // disconnected afterwards.
        return connected = connects;
    }
    void Disconnect() override
    {
        calls << u"disconnect"_s;
        connected = false;
    }
    bool HasTiltSensor() const override { return false; }
    bool SetAntenna(QString& error) override
    {
        calls << u"antenna"_s;
        error = antennaError;
        return antennaTaken;
    }
    void SetElevationMask() override { calls << u"mask"_s; }
    bool isLinkRunning() const override { return linkRunning; }
    // Leaves no entry in calls, unlike StopLink, so a logged "stop" means that StopLink itself was
    // called.
    void clearLinkRunning() override { linkRunning = false; }
    bool isBaseStarted() const override { return false; }
    bool StartLink() override
    {
        calls << u"start"_s;
        return linkRunning = true;
    }
    bool StopLink() override
    {
        calls << u"stop"_s;
        linkRunning = false;
        return true;
    }
    bool AllowsTransformationMessages() override { return true; }
    void SetRoverInputFormat(int format) override { calls << u"input %1"_s.arg(format); }
    void ResetTransformationMessages() override { calls << u"reset"_s; }
    std::vector<G2MobileDevice> MobileDevices() override { return mobiles; }
    void SelectMobileDevice(int index) override
    {
        // Of three mobiles, index 1 gives false, true, false; an index outside the list deselects
        // them all.
        for (int each = 0; each < std::ssize(mobiles); ++each)
            mobiles[each].selected = each == index;
    }
    bool ReadRadio(structRadioSetupG2& setup) override
    {
        calls << u"read radio"_s;
        // Filled in even when radioReadable is false. ProgramRadio writes the same field, so a
        // later read returns what was programmed.
        setup = radio;
        return radioReadable;
    }
    bool ProgramRadio(const structRadioSetupG2& setup) override
    {
        calls << u"program radio"_s;
        radio = setup;
        return true;
    }
    bool AsksSourceTableChoice() const override { return false; }
    std::optional<std::vector<G2DataNTRIPMountpoint>> GetSourceTable(bool) override
    {
        calls << u"table"_s;
        return table;
    }
    // Refuses only when gga is true and ggaAllowed false; a request without GGA passes either way.
    bool CheckPositionForGGA(bool gga) override { return !gga || ggaAllowed; }
    bool ConnectMountpoint() override
    {
        calls << u"mount"_s;
        return true;
    }
};

/// The settings file, the profiles with their samples and a receiver that is not yet connected.
struct GnssPageTest : testing::Test {
    GnssPageTest()
    {
        file.attach(SettingsSection::BTDevices, devices);
        file.attach(SettingsSection::GnssProfiles, config);
        file.attach(SettingsSection::GnssCorrectionServers, servers);
        config.CreateSampleProfiles();
        config.SelectProfile(1);
    }

    structProfileG2& profile() { return config.current; }

    /// A serial row of a port page: the entry chosen in the list labelled `label`, and what `field` holds
    /// then.
    struct SerialRow {
        const char* label;
        const char* choice;
        // A reference, so the check reads the value after the choice; a copy would keep the one
        // from when the row was built.
        const int& field;
        int stored;
    };
    /// On the open page: chooses each row's entry and checks what its port stores.
    void expectSerialRowsStored(std::initializer_list<SerialRow> rows)
    {
        // Rows run in order and may share a field: Parity "Even" is checked as 2 before "Odd"
        // changes it to 1.
        for (const auto& [label, choice, field, stored] : rows) {
            ui.choose(label, choice);
            EXPECT_EQ(field, stored) << label << " " << choice;
        }
    }

    FakeApp app;
    CSurveyUtility utility;
    CSettingsXML file;
    CBTDeviceCollection devices;
    CGPSConfig config;
    G2CorrectionServerList servers;
    FakeReceiver receiver;
    ScreenDriver ui;
};
