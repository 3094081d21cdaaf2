// The page's textures for the draw lists: text drawn by the browser in the
// game's DejaVu fonts (letters and emoji in runs of their own, so that only
// letters take the text's colour), and pictures uploaded when they change.
// Each texture lives in the page's WebGL table under an id given here; what
// no layout asked for over several hundred requests is forgotten there too.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/TextureSource.h"
#include "engine/core/ObjectRef.h"

namespace web {

class PageTextures : public draw::TextureSource {
public:
    PageTextures() = default;
    ~PageTextures() override;
    PageTextures(const PageTextures&) = delete;
    PageTextures& operator=(const PageTextures&) = delete;

    std::vector<TextPiece> textPieces(const std::string& text, int pixelSize, bool bold) override;
    float textWidth(const std::string& text, int pixelSize, bool bold) override;
    Picture picture(const engine::RawImageDisplay& display) override;
    void forgetUnused() override;

    // Runs of letters and of emoji, in order (exposed for tests).
    struct Run {
        std::string text;
        bool emoji = false;
    };
    static std::vector<Run> splitRuns(const std::string& text);

    std::size_t textureCount() const { return texts_.size() + pictures_.size(); }

private:
    struct Text {
        std::uint32_t id = 0;
        std::uint64_t key = 0;
        glm::ivec2 texels{0};
        std::uint64_t lastUsed = 0;
    };
    struct Shown {
        std::uint32_t id = 0;
        std::uint64_t key = 0;
        engine::ObjectRef owner;
        unsigned version = 0;
        glm::ivec2 texels{0};
        bool used = false;
    };

    TextPiece piece(const Run& run, int pixelSize, bool bold);
    std::uint32_t newId() { return nextId_++; }

    std::unordered_map<std::string, Text> texts_;
    std::unordered_map<const engine::RawImageDisplay*, Shown> pictures_;
    std::uint64_t calls_ = 0;
    std::uint32_t nextId_ = 1;
    std::uint64_t nextKey_ = 1;
};

}  // namespace web
