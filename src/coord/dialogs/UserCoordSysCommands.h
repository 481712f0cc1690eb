#pragma once

// The commands around the user's own coordinate systems. Each tells the user how it went, and returns whether
// it was carried out.

bool OnImportUserCoordSys();
bool OnExportUserCoordSys();

/// For start-up: offers to import recently used systems that are not installed, and forgets those that still
/// are not.
void checkRecentCoordSystems();
