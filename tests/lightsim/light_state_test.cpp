/*
 * Checks how a learner's lamps are judged against the lamps called for, how a lamp state is reset,
 * and how a spoken clip is looked up by index. Lamp states are built from short letter strings, so
 * a table row reads as lamps expected, lamps set and verdict. The clip test listens to the error
 * log to tell a refused index from a valid one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "lightsim/light_simulation_audio_data.h"
#include "lightsim/light_state.h"

namespace vesk::lightsim {
namespace {

// An unknown letter fails the test at once, so a typo in a table row cannot pass as a state with a
// lamp missing.
LightState lights(const char* on, int flashes = 0) {
    LightState s;
    for (const char* c = on; *c; ++c) switch (*c) {
            case 'W': s.WidthLight = true; break;
            case 'N': s.NearLight = true; break;
            case 'F': s.FarLight = true; break;
            case 'L': s.TurnLeft = true; break;
            case 'R': s.TurnRight = true; break;
            case 'E': s.Emergency = true; break;
            case 'G': s.FogLight = true; break;
            default: ADD_FAILURE() << "no lamp " << *c;
        }
    s.NearFarLightSwitchNum = flashes;
    return s;
}

TEST(LightState, ALearnerAnswersOnlyWithExactlyTheCalledForLamps) {
    struct Case {
        const char* what;
        LightState expected;
        LightState set;
        bool right;
    };
    // Lamps must match one for one, but the flash count is a minimum: with 2 called for, 5 passes
    // and 1 fails. Three flashes therefore also satisfy the final all-off state, which calls for
    // 0.
    const Case cases[] = {
        {"fog without low beam", lights("NEG"), lights("EG"), false},
        {"fog with low beam and hazards", lights("NEG"), lights("NEG"), true},
        {"pull over with width lamps", lights("WE"), lights("WE"), true},
        {"pull over with low beam instead", lights("WE"), lights("NE"), false},
        {"high beam alone", lights("NF"), lights("F"), false},
        {"high beam over low beam", lights("NF"), lights("NF"), true},
        {"two flashes", lights("N", 2), lights("N", 2), true},
        {"more flashes", lights("N", 2), lights("N", 5), true},
        {"one flash", lights("N", 2), lights("N", 1), false},
        {"high beam still held", lights("N", 2), lights("NF", 2), false},
        {"all off after flashing", lights(""), lights("", 3), true},
        {"a lamp left on at the end", lights(""), lights("W"), false},
        {"hazards not asked for", lights("N"), lights("NE"), false},
        {"wrong turn signal", lights("NL"), lights("NR"), false},
        {"low beam and left signal", lights("NL"), lights("NL"), true},
    };
    // The order of arguments matters, because extra flashes are forgiven only on the learner's
    // side.
    for (const auto& c : cases) EXPECT_EQ(LightState::IsEqual(c.expected, c.set), c.right) << c.what;
}

TEST(LightState, ResetTurnsEveryLampOffAndForgetsTheFlashes) {
    LightState s = lights("WNFLREG", 4);
    s.Reset();
    // Compared with == because IsEqual accepts surplus flashes and would not notice 4 left over.
    EXPECT_EQ(s, LightState{});
}

TEST(LightSimulationAudioData, AnIndexOutsideTheClipsLogsAndGivesNoClip) {
    std::vector<std::string> errors;
    int sink = log::addErrorSink([&](std::string_view line) { errors.emplace_back(line); });
    LightSimulationAudioData audio;
    audio.audioAssets = {{"intro"}, {"first"}};
    EXPECT_EQ(audio.Get(0).key, "intro");
    EXPECT_EQ(audio.Get(1).key, "first");
    EXPECT_TRUE(errors.empty());
    // With two clips, 2 is the first index past the end and -1 the first below the start; each
    // must log one line.
    EXPECT_FALSE(audio.Get(2).isSet());
    EXPECT_FALSE(audio.Get(-1).isSet());
    // Removed before the ASSERT, which returns from the test on failure and would leave a sink
    // that refers to the dead local vector.
    log::removeErrorSink(sink);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Index out of range."), std::string::npos);
}

}  // namespace
}  // namespace vesk::lightsim
