#pragma once
/// The frame loop of the engine, one clock for everything. A frame: the input is pumped, physics runs its fixed
/// steps, the world updates (routines, tweens, timelines), the UI lays out and handles its events, the frame is
/// drawn, and the end-of-frame work runs (routines waiting for it, destruction). Modules hook into the signals in
/// that order; the real window drives `frame` in real time, the drive tool and tests on a virtual clock.

#include "engine/core/signal.h"
#include "engine/scene/world.h"

namespace vesk {

class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    scene::World& world() { return world_; }

    /// Runs one frame of `deltaSeconds`.
    void frame(double deltaSeconds);

    /// Whether this frame is drawn; the drive tool draws only when asked.
    bool drawing() const { return drawing_; }
    void setDrawing(bool draw) { drawing_ = draw; }

    /// Frames a second that the real window keeps to at most, as the program asks for it; 0 leaves the pace to the
    /// display. The drive tool and tests run on their own clock and ignore it.
    static inline int targetFrameRate = 0;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Signal<> inputPumped;  ///< first in the frame: window events, fingers, keys
    Signal<> uiUpdated;    ///< after the world's update: layout and UI events
    Signal<> drawn;        ///< when the frame is drawn
    Signal<> frameEnded;   ///< after the end-of-frame work

private:
    scene::World world_;
    Connection tweens_;
    bool drawing_ = true;
    bool quitRequested_ = false;
};

}  // namespace vesk
