/*
 * Plays the game in a window when the build has one; otherwise both entry points report that and
 * fail. run() makes the runtime, then the window, then the sound hookup, and hands RunEnd the
 * frame loop and the screenshot as two callbacks. Each pass of the loop takes in events, advances
 * the runtime, presents the result and then waits, either idle or for the next frame. The sound
 * player is opened after the first presented frame, and StartupPhases is told as each stage ends.
 */
#include "app/WindowRunner.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/media/AudioSystem.h"

#ifdef SNAKEGRID_WITH_WINDOW

#include <chrono>
#include <memory>

#include "app/IdleWatch.h"
#include "app/Launcher.h"
#include "app/RunEnd.h"
#include "app/StartupPhases.h"
#include "frontend/sound/SoundPlayer.h"
#include "frontend/window/FramePacer.h"
#include "frontend/window/FrontendError.h"
#include "frontend/window/GameWindow.h"
#include "frontend/window/OffscreenShot.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The sound player, opened once the first frame is on screen (finding out
// that there is no audio device can take a while), and the runtime's play
// listener that feeds it; the listener goes before the player does.
class SoundHookup {
public:
    // The listener is set before there is a player, so sounds played until open() are dropped.
    // `audio` must outlive this object.
    explicit SoundHookup(engine::AudioSystem& audio) : audio_(audio) {
        audio_.setKeepRecord(false);
        audio_.setPlayListener([this](const engine::PlayedSound& sound) {
            if (player_) player_->play(sound);
        });
    }
    // The destructor's body runs before the members are destroyed, so player_ still exists when
    // the listener is taken away.
    ~SoundHookup() { audio_.setPlayListener({}); }
    // The listener holds `this`; a copy or a move would leave it tied to the old object.
    SoundHookup(const SoundHookup&) = delete;
    SoundHookup& operator=(const SoundHookup&) = delete;

    void open(engine::Log& log) {
        if (!player_) player_ = std::make_unique<frontend::SoundPlayer>(log);
    }
    void followMixers() {
        if (player_) player_->followMixers(audio_);
    }

private:
    engine::AudioSystem& audio_;
    std::unique_ptr<frontend::SoundPlayer> player_;
};

// Automatic leaves the switch and shares the final return, which also serves a value outside the
// enumeration.
frontend::RendererPreference rendererPreference(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Software:
            return frontend::RendererPreference::Software;
        case RendererChoice::Gpu:
            return frontend::RendererPreference::Gpu;
        case RendererChoice::Automatic:
            break;
    }
    return frontend::RendererPreference::Automatic;
}

// The cast cuts off the fraction, so 1.9 ms counts as 1.
long millisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Frames until the window closes, the game quits or the frame cap is reached.
// The first frame's update counts as the scene's phase (it builds the
// scene), its drawing and showing as the first frame's.
void playFrames(engine::Runtime& runtime, frontend::GameWindow& window, SoundHookup& sound,
                const Options& options, Clock::time_point started, StartupPhases& phases) {
    frontend::FramePacer pacer(options.fps);
    IdleWatch idle(runtime);
    bool presented = false;
    for (long frames = 0;;) {
        // Events come before the frame, so the runtime's update already sees the input of this
        // pass.
        if (!window.pumpEvents(runtime)) return;
        runtime.frame(pacer.frameSeconds());
        ++frames;
        sound.followMixers();
        if (!presented && frames == 1) phases.end("scene");
        // present() must stay the left operand: with the two swapped, drawing would stop once
        // `presented` is true. While it returns false the first-frame work is put off to a later
        // pass.
        if (window.present(runtime) && !presented) {
            presented = true;
            phases.end("first frame");
            runtime.log().info("first frame presented after " +
                               std::to_string(millisecondsSince(started)) + " ms");
            runtime.log().info(phases.text());
            window.showIcon();
            sound.open(runtime.log());
        }
        // Tested after presenting, so the last frame is still drawn. A cap of 3 ends the third
        // pass; a cap of 0 still plays one frame.
        if (runtime.quitRequested() || (options.frames && frames >= *options.frames)) return;
        // A positive answer takes the idle wait, and the runtime is told of the idle time;
        // otherwise the pacer holds the pass until the next frame is due.
        if (const double sleep = idle.sleepSeconds(runtime, window.hadEvents(), window.animating(),
                                                   pacer.periodSeconds());
            sleep > 0.0) {
            window.waitForEvent(sleep);
            runtime.skipIdleTime(pacer.endIdle());
        } else {
            pacer.waitForNextFrame(window.minimised(), idle.animationOnly());
        }
    }
}

}  // namespace

int WindowRunner::run(const Options& options) {
    // Taken before anything else so that the first phase includes building the runtime.
    const Clock::time_point started = Clock::now();
    StartupPhases phases(started);
    if (options.scriptPath) {
        std::cerr << "snakegrid: input scripts are played in headless runs only; the window "
                     "ignores --script\n";
    }
    auto runtime = Launcher::makeRuntime(options, std::cerr);
    phases.end("runtime");
    const ScreenSize size = options.screenSize();
    std::unique_ptr<frontend::GameWindow> window;
    // A front-end failure ends the run with a message before any frame; exceptions of other types
    // pass through.
    try {
        window = std::make_unique<frontend::GameWindow>(
            frontend::WindowSettings{size.width, size.height, !options.screen, "Snake Grid",
                                     rendererPreference(options.renderer), options.verbose},
            runtime->log());
    } catch (const frontend::FrontendError& error) {
        std::cerr << "snakegrid: " << error.what() << '\n';
        return Launcher::exitFailure;
    }
    // The drawable size is used, not the one asked for, as the two can differ on a scaled display.
    runtime->setScreenSize(window->drawableSize());
    // Declared after the runtime and the window, so it is destroyed first, while the audio system
    // it refers to still exists.
    SoundHookup sound(runtime->audio());
    phases.end("window");

    // Both lambdas capture locals by reference and so are valid just until this function returns.
    return RunEnd::run(
        *runtime, options,
        [&] {
            playFrames(*runtime, *window, sound, options, started, phases);
            return Launcher::exitOk;
        },
        [&](const std::string& path, std::string& error) {
            return window->saveScreenshot(*runtime, path, error);
        });
}

bool WindowRunner::writeHeadlessScreenshot(engine::Runtime& runtime, const std::string& path,
                                           std::string& error) {
    return frontend::OffscreenShot::write(runtime, path, error);
}

}  // namespace app

#else

#include "app/Launcher.h"

namespace app {

int WindowRunner::run(const Options&) {
    std::cerr << "snakegrid: this build has no desktop window; run it with --headless\n";
    return Launcher::exitFailure;
}

bool WindowRunner::writeHeadlessScreenshot(engine::Runtime&, const std::string&,
                                           std::string& error) {
    // The reason is set before returning false, as callers expect from the windowed build too.
    error = "this build has no front end to draw it";
    return false;
}

}  // namespace app

#endif
