#include "app/support/AppSounds.h"

#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

/// Asking for the audio devices starts the sound system, which a run without a display should not wait for.
bool hasAudio()
{
    static const bool has =
        QGuiApplication::platformName() != u"offscreen" && !QMediaDevices::audioOutputs().isEmpty();
    return has;
}

} // namespace

AppSounds::AppSounds() = default;
AppSounds::~AppSounds() = default;

void AppSounds::play(AppSound sound)
{
    const QString file = Paths::resource(QString::asprintf("sounds/sound%02d.wav", static_cast<int>(sound)));
    if (!hasAudio() || !QFile::exists(file)) {
        QApplication::beep();
        return;
    }
    std::unique_ptr<QSoundEffect>& effect = m_effects[sound];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file));
    }
    effect->play();
}
