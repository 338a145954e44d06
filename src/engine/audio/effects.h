#pragma once
/// The program's sound effects, made by synthesis under the keys the program asks for: interface clicks, a ding and a
/// reward sweep, the horn, the handbrake, the turn-signal relay and the engine. Each leaves headroom below full
/// scale; one-shot sounds fade in and out over a few milliseconds, and loops join without a click.

#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/clip.h"

namespace vesk::audio {

struct Effect {
    std::string_view key;
    bool loops;  ///< made to be played on a loop: its end runs on into its start
    Clip (*make)();
};

/// The engine at a steady speed, voiced for a pitch of 0.5 at idle up to 0.8 under gas.
constexpr std::string_view kEngineLoop = "Audio/EngineRun";
/// One relay tick and tock, a blink of the turn signal.
constexpr std::string_view kTurnSignal = "Audio/TurnLight";
constexpr double kBlinkPeriod = 1.0;  ///< s

std::span<const Effect> effects();
const Effect* findEffect(std::string_view key);
/// The effect under `key`, or nothing when no effect has that key.
std::optional<Clip> synthesizeEffect(std::string_view key);

}  // namespace vesk::audio
