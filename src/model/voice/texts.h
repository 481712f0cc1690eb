#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId VoicePlayFileTitle{24431, "Play Voice Note"};
inline constexpr TextId VoiceFileUnreadable{24432, "This voice note cannot be read or is not a WAV file:"};
inline constexpr TextId VoiceSpeakerTitle{24433, "Loudspeaker"};
inline constexpr TextId VoiceRecordFileTitle{24436, "Record Voice Note"};
inline constexpr TextId VoiceFileUnwritable{24437, "The voice note could not be written to"};
inline constexpr TextId VoiceMicrophoneTitle{24438, "Microphone"};
inline constexpr TextId VoiceNoMicrophone{44000, "No microphone could be opened. Connect one and try again."};
inline constexpr TextId VoiceNoSpeaker{44001, "No loudspeaker could be opened. Connect one and try again."};
} // namespace Text
