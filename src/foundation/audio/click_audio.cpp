/*
 * Maps a button type to a clip, remembered per type, and restarts one shared source with it at the
 * volume the settings hold at that moment.
 */
#include "foundation/audio/click_audio.h"

#include "engine/core/log.h"
#include "foundation/settings/local_data.h"

namespace vesk {

AudioClip ClickAudio::clipOf(Type type) {
    if (auto it = clips_.find(type); it != clips_.end()) return it->second;
    const char* path = nullptr;
    switch (type) {
        case Type::Main: path = "Audio/Click_Tap"; break;
        case Type::Tab: path = "Audio/click"; break;
        case Type::Ding: path = "Audio/fxDing"; break;
        case Type::GainProviency: path = "Audio/fxGain"; break;
    }
    // Reached with a null path by a number cast to Type that has no case above, such as 2.
    if (!path) {
        log::info("Not processed type {}", static_cast<int>(type));
        return nullptr;
    }
    auto clip = AudioClips::Sound(path);
    // Only a found clip is kept; after a failed lookup the next click asks for the path again.
    if (clip) clips_.emplace(type, clip);
    return clip;
}

void ClickAudio::Play(Type type) {
    auto& settings = LocalData::Instance();
    if (!settings.YinxiaoOpened()) return;
    if (!audioSource) audioSource = std::make_unique<audio::Source>();
    if (audioSource->isPlaying()) audioSource->stop();
    auto clip = clipOf(type);
    if (!clip) {
        log::error("Audio Error: {} not exist.", "Audio/click");
        return;
    }
    audioSource->setClip(std::move(clip));
    audioSource->setLoop(false);
    audioSource->setVolume(settings.YinxiaoVolume());
    audioSource->play();
}

}  // namespace vesk
