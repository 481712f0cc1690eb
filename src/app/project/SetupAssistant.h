#pragma once

#include "services/Service.h"

#include <optional>

struct Pnt;

/// Gets a total station set up after a project has been created or opened: by a few questions, or, with the
/// setting UseAssistantOnOpen, through the assistant's menu pages.
class SetupAssistant : public Service<SetupAssistant> {
public:
    /// How the user last left the choice of instrument.
    enum class InstrumentChoice { Connected, Declined };
    /// Where in the backsight workflow a newly stored station enters.
    enum class SetupKind { Backsight, QuickSetup };

    void afterNewProject();
    /// The program has started with an existing project.
    void afterFirstOpen();
    /// The user has gone over to another existing project.
    void afterProjectChange();

    /// Shows the assistant's page that fits the project: no points, no setup, or a setup to go on with.
    void RunSetupAssistant();
    void leaveAssistant() { m_pageShown = false; }

    /// Asks for the station's coordinates and goes straight on to the backsight.
    void StoreOccupiedPointAndSetup(SetupKind kind = SetupKind::Backsight);
    void OnSetupFromMenu();
    /// The user chose to import points from the assistant's first page, and then did not.
    void afterCancelledImport();
    /// Offers to go on with the setup that the project was left in.
    void StartStationSetup();
    /// The user left the assistant for the map.
    void skipSetup();

    void noteInstrumentChoice(InstrumentChoice choice);

private:
    void restartAssistant();
    void askForStation();
    [[nodiscard]] std::optional<Pnt> storeStation();
    /// Asks what a project just opened, or an instrument just chosen, calls for. False when neither happened.
    [[nodiscard]] bool resumeAfterEvent();
    void confirmLastSetup();
    void AskUseLastSetup();
    void AskBacksightCheck();

    bool m_pageShown = false;
    bool m_projectJustOpened = false;
    std::optional<InstrumentChoice> m_instrumentChoice;
};
