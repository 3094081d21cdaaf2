// Text as textures: SDL_ttf renders each run of a label once (DejaVu Sans for
// letters, Noto Color Emoji for emoji) and keeps it while it stays in use.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/SdlHandles.h"

namespace engine {
class Log;
}

namespace frontend {

// One run of a text, laid out left to right with the others.
struct TextPiece {
    SDL_Texture* texture = nullptr;
    std::uint64_t key = 0;
    glm::vec2 size{0.0f};
    bool emoji = false;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, engine::Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The runs of `text` with letters `pixelSize` pixels high (em size).
    std::vector<TextPiece> pieces(const std::string& text, int pixelSize, bool bold);
    static float width(const std::vector<TextPiece>& pieces);
    // Forgets textures no frame has asked for in a while.
    void endFrame();

private:
    struct Entry {
        TextureHandle texture;
        glm::vec2 size{0.0f};
        std::uint64_t key = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Run {
        std::string text;
        bool emoji = false;
    };

    std::vector<Run> splitRuns(const std::string& text);
    TextPiece piece(const Run& run, int pixelSize, bool bold);
    Entry render(const Run& run, int pixelSize, bool bold);
    TTF_Font* font(bool bold);
    TTF_Font* emojiFont();
    FontHandle open(const std::vector<std::string>& candidates, int size, const char* what);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    FontHandle regular_;
    FontHandle bold_;
    FontHandle emoji_;
    bool regularTried_ = false;
    bool boldTried_ = false;
    bool emojiTried_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t generation_ = 0;
    std::uint64_t nextKey_ = 1;
};

}  // namespace frontend
