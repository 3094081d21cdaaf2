// Text as textures: SDL_ttf renders each run of a label once (DejaVu Sans for
// letters, Noto Color Emoji for emoji) into a texture of the table and keeps
// it while it stays in use.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "draw/TextureSource.h"
#include "frontend/files/MappedFile.h"
#include "frontend/window/SdlHandles.h"

namespace engine {
class Log;
}

namespace frontend {

class TextureTable;

class TextCache {
public:
    using TextPiece = draw::TextureSource::TextPiece;

    TextCache(SDL_Renderer* renderer, TextureTable& textures, engine::Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The runs of `text` with letters `pixelSize` pixels high (em size).
    std::vector<TextPiece> pieces(const std::string& text, int pixelSize, bool bold);
    // The width of those pieces, without drawing them: for text that may have
    // to shrink to fit.
    float measure(const std::string& text, int pixelSize, bool bold);
    // Forgets the textures not asked for over the last several hundred calls.
    // The window calls it once per layout of what it keeps drawing, so the
    // textures a kept layout draws live until it is laid out again.
    void endFrame();

private:
    struct Entry {
        draw::TextureRef texture;
        glm::ivec2 texels{0};
        glm::vec2 size{0.0f};
        std::uint64_t lastUsed = 0;
    };
    struct Run {
        std::string text;
        bool emoji = false;
    };
    // A face and the mapped file it reads from, which must outlive it. Its
    // size is set only when it changes: a new size empties its glyph cache.
    struct Face {
        std::optional<MappedFile> file;
        FontHandle font;
        int size = 0;
        TTF_Font* get() const { return font.get(); }
        explicit operator bool() const { return font != nullptr; }
    };

    std::vector<Run> splitRuns(const std::string& text);
    TextPiece piece(const Run& run, int pixelSize, bool bold);
    Entry render(const Run& run, int pixelSize, bool bold);
    float runWidth(const Run& run, int pixelSize, bool bold);
    static std::string keyOf(const Run& run, int pixelSize, bool bold);
    // The face for a run at that size, or null when none opened.
    TTF_Font* sized(const Run& run, int pixelSize, bool bold);
    Face* font(bool bold);
    TTF_Font* emojiFont();
    Face open(const std::vector<std::string>& candidates, int size, const char* what);

    SDL_Renderer* renderer_;
    TextureTable& textures_;
    engine::Log& log_;
    Face regular_;
    Face bold_;
    Face emoji_;
    bool regularTried_ = false;
    bool boldTried_ = false;
    bool emojiTried_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t generation_ = 0;
};

}  // namespace frontend
