// Confetti for a playing particle effect: pieces burst up from the effect's
// position, flutter, spin and fall, and fade out by the end of its duration.
// Every piece's path follows from its index, so a frame can be drawn at any time.
#pragma once

namespace engine {
class ParticleEffect;
}

namespace draw {

class Painter;
class WorldView;

class ConfettiPainter {
public:
    ConfettiPainter(Painter& painter, const WorldView& view) : painter_(painter), view_(view) {}

    // `now` is the game time; the effect shows from its startedAt. True
    // while the effect plays (it moves with the clock).
    bool draw(const engine::ParticleEffect& effect, double now);

private:
    Painter& painter_;
    const WorldView& view_;
};

}  // namespace draw
