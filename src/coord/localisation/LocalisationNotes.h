#pragma once

#include "coord/localisation/Localisation.h"

#include <QStringList>

/// The journal notes that describe a localisation: its method, each control pair and the scale factors.
[[nodiscard]] QStringList localisationNotes(const Localisation& localisation);
