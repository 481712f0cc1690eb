#pragma once

#include "services/CTYBaseApp.h"

#include <map>
#include <memory>

class QSoundEffect;

/// Plays the program's sounds without waiting for them. A machine without audio beeps, if it can.
class AppSounds {
public:
    AppSounds();
    ~AppSounds();

    void play(AppSound sound);

private:
    std::map<AppSound, std::unique_ptr<QSoundEffect>> m_effects;
};
