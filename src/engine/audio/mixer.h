#pragma once
/// Where the sound of every source goes: the speakers, a loopback buffer rendered on game time (the drive tool and
/// tests), or nowhere. Whatever the output, sources keep time by the main clock, so a clip ends, and queued
/// announcements move on, exactly as they would with sound.
///
///     auto& mixer = audio::Mixer::main();
///     mixer.open(audio::Output::Speakers);   // falls back to silence when there is no device
///     ...                                     // each frame, after the game's update:
///     mixer.update();

#include <memory>
#include <vector>

namespace vesk::audio {

enum class Output { None, Loopback, Speakers };

struct Clip;
class Source;

class Mixer {
public:
    static constexpr int kDefaultRate = 44100;    ///< samples a second of the loopback output
    static constexpr double kRecordLimit = 30.0;  ///< s of loopback samples kept until someone takes them

    /// The program's mixer; it starts silent.
    static Mixer& main();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Opens an output and gives the one it got: a device that cannot be opened leaves the mixer silent. Sources
    /// that play go on from where they are.
    Output open(Output output, int sampleRate = kDefaultRate);
    void close();
    Output output() const { return output_; }
    /// Samples a second of the loopback output; 0 otherwise.
    int sampleRate() const { return output_ == Output::Loopback ? sampleRate_ : 0; }

    /// Scales every source, 0..1.
    void setListenerGain(float gain);
    float listenerGain() const { return listenerGain_; }

    /// Once a frame, after the game's update: renders the game time that has passed (loopback), then ends the clips
    /// that have reached their end and raises their `finished`.
    void update();

    /// The loopback samples rendered since the last call, mono, at `sampleRate()`.
    std::vector<float> takeRendered();

private:
    friend class Source;
    struct Device;
    void attach(Source* source);
    void detach(Source* source);
    /// The output's buffer for a clip, made on first use; 0 without a device.
    unsigned bufferFor(const std::shared_ptr<const Clip>& clip);
    bool hasDevice() const { return device_ != nullptr; }
    /// Directs the output library's calls to this mixer's device; several mixers may be open at once.
    void bind();
    void render();
    void dropUnusedBuffers();

    Output output_ = Output::None;
    int sampleRate_ = kDefaultRate;
    float listenerGain_ = 1.0f;
    std::unique_ptr<Device> device_;
    std::vector<Source*> sources_;
};

}  // namespace vesk::audio
