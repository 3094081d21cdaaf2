// A texture source with no renderer behind it: it hands out ids and keys of
// its own and remembers them, so a test can tell that every texture a list
// names came from it. Text is set a quarter as wide as high per byte (bold a
// little wider); the hand's emoji is a larger picture drawn at the text's size.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "draw/BoardPainter.h"
#include "draw/TextureSource.h"
#include "engine/ui/RawImageDisplay.h"

namespace draw {

class FakeTextures : public TextureSource {
public:
    static constexpr std::uint32_t tileId = 900;
    static constexpr glm::ivec2 emojiTexels{136, 128};

    std::vector<TextPiece> textPieces(const std::string& text, int pixelSize, bool bold) override {
        if (text.empty() || pixelSize <= 0) return {};
        asked.push_back({text, pixelSize, bold});
        const TextureRef texture = textTexture(text, pixelSize, bold);
        const auto size = static_cast<float>(pixelSize);
        if (text == emoji) return {{texture, emojiTexels, glm::vec2(size), true}};
        const glm::ivec2 texels{static_cast<int>(textWidth(text, pixelSize, bold)), pixelSize};
        return {{texture, texels, glm::vec2(texels), false}};
    }
    // Bold letters are wider.
    float textWidth(const std::string& text, int pixelSize, bool bold) override {
        return static_cast<float>(text.size()) * static_cast<float>(pixelSize) *
               (bold ? 0.3f : 0.25f);
    }
    Picture picture(const engine::RawImageDisplay& display) override {
        const TextureRef texture = texts_.try_emplace("picture", next()).first->second;
        handed_.push_back(texture);
        return {texture, {display.width, display.height}};
    }
    CellTile cellTile(float pixelsPerUnit) override {
        if (!withTile) return {};
        const TextureRef tile{tileId, 1};
        handed_.push_back(tile);
        return {tile, BoardPainter::tilePixels(pixelsPerUnit)};
    }
    void forgetUnused() override { ++forgotten; }

    // True when the source handed out this very reference.
    bool handedOut(TextureRef texture) const {
        for (const TextureRef& given : handed_)
            if (given == texture) return true;
        return false;
    }
    TextureRef textTexture(const std::string& text, int pixelSize, bool bold) {
        const std::string key = (bold ? "B" : "R") + std::to_string(pixelSize) + "|" + text;
        const TextureRef texture = texts_.try_emplace(key, next()).first->second;
        handed_.push_back(texture);
        return texture;
    }

    struct Asked {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
    };

    static constexpr const char* emoji = "👆";
    // Every text asked for as pieces, in order.
    std::vector<Asked> asked;
    bool withTile = true;
    int forgotten = 0;

private:
    TextureRef next() {
        ++made_;
        return {made_, 1000u + made_};
    }

    std::map<std::string, TextureRef> texts_;
    std::vector<TextureRef> handed_;
    std::uint32_t made_ = 0;
};

}  // namespace draw
