/*
 * Runs a set of registered sources against one OpenAL device, or against none. Opening builds the
 * device aside, installs it once its context is current, and then has each source set up its own
 * output; closing goes the other way, releasing sources before the buffers they use. Each update
 * renders loopback samples up to the main clock, raises `finished` for clips that have ended and
 * frees buffers whose clips are gone. A clip is uploaded once per device and its buffer shared
 * between sources. The current OpenAL context belongs to the whole process, so calls on an open
 * device are preceded by `bind`.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/al.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace vesk::audio {

namespace {
constexpr double kLongestRender = 10.0;  ///< s rendered at most in one update; a longer jump is skipped
}

struct Mixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatBuffers = false;
    bool loopback = false;
    double renderStart = 0;  ///< game time s of the first loopback sample
    std::int64_t renderedFrames = 0;
    std::vector<float> rendered;
    struct Buffer {
        std::weak_ptr<const Clip> clip;
        const Clip* key = nullptr;
        ALuint id = 0;
    };
    std::vector<Buffer> buffers;

    // Buffers are deleted through the current context, so this one is made current first. It is
    // then made not current, because a context must not be destroyed while it is.
    ~Device() {
        if (context) alcMakeContextCurrent(context);
        for (auto& b : buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

Mixer& Mixer::main() {
    static Mixer instance;
    return instance;
}

Mixer::Mixer() = default;

// Sources that outlive the mixer lose their pointer to it, so their own destructors skip `detach`.
Mixer::~Mixer() {
    close();
    for (auto* s : sources_) s->mixer_ = nullptr;
}

namespace {
/// Whether a sound card or a sound server could be there. Probing when neither is makes the system's sound
/// libraries print lines of their own on every start.
bool soundHardwareLikely() {
    std::error_code ec;
    if (std::getenv("PULSE_SERVER") || std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        return std::filesystem::exists(std::filesystem::path(runtime) / "pulse", ec) ||
               std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec);
    return false;
}
}  // namespace

Output Mixer::open(Output output, int sampleRate) {
    close();
    sampleRate_ = sampleRate > 0 ? sampleRate : kDefaultRate;
    if (output == Output::None) return output_;

    auto device = std::make_unique<Device>();
    device->loopback = output == Output::Loopback;
    if (device->loopback) {
        device->device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (device->device &&
            alcIsRenderFormatSupportedSOFT(device->device, sampleRate_, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_MONO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         sampleRate_,
                                         0};
            device->context = alcCreateContext(device->device, attributes);
        }
    } else if (!soundHardwareLikely()) {
        log::warn("no sound device; sounds keep time in silence");
        return output_;
    } else {
        device->device = alcOpenDevice(nullptr);
        if (device->device) device->context = alcCreateContext(device->device, nullptr);
    }
    // On failure the local `device` goes out of scope and closes whatever was opened, while
    // `output_` is still None from the `close` above.
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        log::warn("no sound device; sounds keep time in silence");
        return output_;
    }
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, listenerGain_);
    device->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
    device->renderStart = Clock::main().time();
    device_ = std::move(device);
    output_ = output;
    // This has to follow the assignment of `device_`: a source's `syncDevice` does nothing while
    // `hasDevice` is false.
    for (auto* s : sources_) s->deviceOpened();
    return output_;
}

void Mixer::bind() {
    if (device_ && alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

void Mixer::close() {
    if (!device_) return;
    bind();
    // Sources let go of their buffers first, since OpenAL refuses to delete a buffer that is still
    // attached to a source.
    for (auto* s : sources_) s->releaseDevice();
    device_.reset();
    output_ = Output::None;
}

void Mixer::setListenerGain(float gain) {
    listenerGain_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    if (!device_) return;
    bind();
    alListenerf(AL_GAIN, listenerGain_);
}

void Mixer::update() {
    bind();
    // Rendering comes before the ended sources are stopped, so the last stretch of a clip is still
    // heard in the loopback samples.
    if (device_ && device_->loopback) render();
    std::vector<Handle<Source>> playing;
    for (auto* s : sources_)
        if (s->state_ == Source::State::Playing) playing.emplace_back(s);
    // A handler may stop, destroy or start sources; each is looked at through its handle.
    for (auto& s : playing)
        if (s && s->finishIfEnded()) s->finished();
    dropUnusedBuffers();
}

void Mixer::render() {
    auto& d = *device_;
    double now = Clock::main().time();
    if (now < d.renderStart) {  // the clock was reset
        d.renderStart = now;
        d.renderedFrames = 0;
    }
    // The target counts from `renderStart` rather than from the last update, so rounding does not
    // add up. At 44100 Hz, 64 updates of 1/64 s reach 44100 frames; rounding each 689.0625 to 689
    // would give 44096.
    auto target = static_cast<std::int64_t>(std::llround((now - d.renderStart) * sampleRate_));
    auto frames = target - d.renderedFrames;
    if (frames <= 0) return;
    auto longest = static_cast<std::int64_t>(kLongestRender * sampleRate_);
    bool skipped = frames > longest;
    frames = std::min(frames, longest);
    auto start = d.rendered.size();
    d.rendered.resize(start + static_cast<std::size_t>(frames));
    alcRenderSamplesSOFT(d.device, d.rendered.data() + start, static_cast<ALCsizei>(frames));
    // This counts game time passed, skipped frames included. After a jump of 25 s at 44100 Hz,
    // 441000 frames are rendered but the count moves on by 1102500, so the next update does not
    // try to catch up.
    d.renderedFrames = target;
    if (skipped)
        for (auto* s : sources_) s->syncDevice();  // what was skipped is not heard; sources go on at game time
    // The oldest samples go first; at 44100 Hz the newest 1323000 stay.
    auto limit = static_cast<std::size_t>(kRecordLimit * sampleRate_);
    if (d.rendered.size() > limit)
        d.rendered.erase(d.rendered.begin(),
                         d.rendered.begin() + static_cast<std::ptrdiff_t>(d.rendered.size() - limit));
}

std::vector<float> Mixer::takeRendered() {
    if (!device_) return {};
    return std::exchange(device_->rendered, {});
}

void Mixer::attach(Source* source) {
    sources_.push_back(source);
}

void Mixer::detach(Source* source) {
    std::erase(sources_, source);
}

unsigned Mixer::bufferFor(const std::shared_ptr<const Clip>& clip) {
    if (!device_ || !clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    bind();
    // The address alone is not enough, because a new clip may be allocated where a freed one was.
    // Comparing the locked pointer as well keeps such a clip from getting the old clip's sound.
    for (auto& b : device_->buffers)
        if (b.key == clip.get() && b.clip.lock() == clip) return b.id;
    dropUnusedBuffers();
    ALuint id = 0;
    alGetError();  // forget an earlier error, so that the checks below are about these calls
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    auto bytes = [](const auto& v) { return static_cast<ALsizei>(v.size() * sizeof(v[0])); };
    if (device_->floatBuffers) {
        alBufferData(id, AL_FORMAT_MONO_FLOAT32, clip->samples.data(), bytes(clip->samples), clip->sampleRate);
    } else {
        std::vector<std::int16_t> pcm(clip->samples.size());
        std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
            // Without the clamp a sample of 1.2 would become 39320, which does not fit in 16 bits.
            // With it, -1 and 1 map to -32767 and 32767.
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), bytes(pcm), clip->sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    device_->buffers.push_back({clip, clip.get(), id});
    return id;
}

void Mixer::dropUnusedBuffers() {
    if (!device_) return;
    bind();
    // An expired clip means no source has the buffer attached: a source holds its clip while it
    // uses the buffer, and `setClip` detaches the old buffer through `syncDevice`.
    std::erase_if(device_->buffers, [](Device::Buffer& b) {
        if (!b.clip.expired()) return false;
        alDeleteBuffers(1, &b.id);
        return true;
    });
}

}  // namespace vesk::audio
