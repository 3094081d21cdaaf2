/*
 * Keeps two caches of textures that live on the page: runs of text by size, weight and content,
 * and pictures by the widget showing them. Text is split into runs of letters and of emoji, and
 * each run is looked up or drawn once; a picture is uploaded again when its owner or version
 * changes. A texture's id names its place on the page, while its key is new whenever its contents
 * are. forgetUnused trims both caches and belongs after the requests of a pass, since it also
 * clears the marks that keep pictures.
 */
#include "web/PageTextures.h"

#include <algorithm>
#include <cmath>

#include "draw/EmojiCode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8Sequence.h"
#include "engine/ui/RawImageDisplay.h"
#include "web/PageImports.h"

namespace web {

namespace {

// Texts not asked for over this many requests are dropped (the desktop's
// text cache keeps them as long).
constexpr std::uint64_t keepCalls = 600;

std::string keyOf(const std::string& text, int pixelSize, bool bold) {
    // The digits of the size end at the weight letter, so no two combinations share a key: bold
    // "7" at 16 pixels is "16b7".
    return std::to_string(pixelSize) + (bold ? "b" : "r") + text;
}

}  // namespace

PageTextures::~PageTextures() {
    // The page holds the textures by id and has to be told to drop each one.
    for (const auto& [key, text] : texts_) page_texture_forget(text.id);
    for (const auto& [display, shown] : pictures_) page_texture_forget(shown.id);
}

std::vector<PageTextures::Run> PageTextures::splitRuns(const std::string& text) {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0xFFFD;
        std::size_t length = engine::utf8Sequence(text, at, code);
        // A malformed byte counts as one replacement character, which keeps the loop moving
        // forward.
        if (length == 0) {
            length = 1;
            code = 0xFFFD;
        }
        bool emoji = draw::pictographic(code);
        // A joining code stays in the run before it, so an emoji sequence is not cut apart. At the
        // start of the text it is judged by itself.
        if (draw::joinsEmoji(code) && !runs.empty()) emoji = runs.back().emoji;
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back(Run{{}, emoji});
        // A genuine U+FFFD is three bytes long, so a length of 1 marks the substitute made above.
        // Its UTF-8 form is stored in place of the bad byte, so the browser gets valid text.
        if (code == 0xFFFD && length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            runs.back().text += "\xEF\xBF\xBD";
        } else {
            runs.back().text.append(text, at, length);
        }
        at += length;
    }
    return runs;
}

std::vector<draw::TextureSource::TextPiece> PageTextures::textPieces(const std::string& text,
                                                                     int pixelSize, bool bold) {
    std::vector<TextPiece> pieces;
    if (pixelSize <= 0) return pieces;
    for (const Run& run : splitRuns(text)) {
        TextPiece made = piece(run, pixelSize, bold);
        if (made.texture) pieces.push_back(made);
    }
    return pieces;
}

draw::TextureSource::TextPiece PageTextures::piece(const Run& run, int pixelSize, bool bold) {
    // The clock counts requested runs, not frames or whole texts.
    ++calls_;
    // Emoji are drawn in the emoji font whatever the weight.
    const bool weight = bold && !run.emoji;
    Text& entry = texts_[keyOf(run.text, pixelSize, weight)];
    entry.lastUsed = calls_;
    // Id 0 marks an entry just created. A run that came back without a size keeps its id, so it is
    // not sent to the browser again while it stays cached.
    if (entry.id == 0) {
        std::int32_t size[2] = {0, 0};
        entry.id = newId();
        entry.key = nextKey_++;
        page_text_texture(entry.id, run.text.data(), static_cast<int>(run.text.size()),
                          static_cast<float>(pixelSize), weight ? 1 : 0, size);
        entry.texels = {size[0], size[1]};
    }
    if (entry.texels.x <= 0 || entry.texels.y <= 0) return {};
    return TextPiece{{entry.id, entry.key}, entry.texels, glm::vec2(entry.texels), run.emoji};
}

float PageTextures::textWidth(const std::string& text, int pixelSize, bool bold) {
    if (pixelSize <= 0) return 0.0f;
    float total = 0.0f;
    for (const Run& run : splitRuns(text)) {
        // The key must be built as in piece, emoji without weight, or a drawn run would not be
        // found. Measuring makes no texture and does not extend a run's life.
        const auto found = texts_.find(keyOf(run.text, pixelSize, bold && !run.emoji));
        if (found != texts_.end()) {
            total += static_cast<float>(found->second.texels.x);
            continue;
        }
        // The texture is as wide as the browser's advance, rounded up.
        total +=
            std::ceil(page_text_width(run.text.data(), static_cast<int>(run.text.size()),
                                      static_cast<float>(pixelSize), bold && !run.emoji ? 1 : 0));
    }
    return total;
}

draw::TextureSource::Picture PageTextures::picture(const engine::RawImageDisplay& display) {
    const std::size_t bytes =
        static_cast<std::size_t>(display.width) * static_cast<std::size_t>(display.height) * 4;
    // Four bytes per pixel are needed, so 2 by 3 pixels take 24. A negative size makes the product
    // above meaningless, but it is turned away here first.
    if (display.width <= 0 || display.height <= 0 || display.pixels.size() < bytes) return {};
    Shown& shown = pictures_[&display];
    shown.used = true;
    // A widget freed and another made at the same address must not reuse the texture.
    const bool same =
        shown.id != 0 && shown.owner.get() == &display.object() && shown.version == display.version;
    if (!same) {
        // A changed picture keeps its id and replaces the pixels in place; the new key below tells
        // the contents apart.
        if (shown.id == 0) shown.id = newId();
        shown.owner = display.object().ref();
        shown.version = display.version;
        shown.texels = {display.width, display.height};
        shown.key = nextKey_++;
        page_texture_pixels(shown.id, display.width, display.height, display.pixels.data());
    }
    return Picture{{shown.id, shown.key}, shown.texels};
}

void PageTextures::forgetUnused() {
    std::erase_if(texts_, [this](const auto& item) {
        // A text last used at call 100 is kept up to call 700 and dropped at 701.
        const bool old = item.second.lastUsed + keepCalls < calls_;
        if (old) page_texture_forget(item.second.id);
        return old;
    });
    std::erase_if(pictures_, [](const auto& item) {
        // A picture is dropped if it was not asked for since the previous call, a much shorter
        // life than a text's.
        if (!item.second.used) page_texture_forget(item.second.id);
        return !item.second.used;
    });
    // Those that remain must be asked for again before the next call.
    for (auto& [display, shown] : pictures_) shown.used = false;
}

}  // namespace web
