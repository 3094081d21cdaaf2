/*
 * Splits a label into runs of letters and emoji, renders each run with SDL_ttf and keeps the
 * texture under a key of kind, size and text. Drawing and measuring both go through splitRuns()
 * and sized(), so they cut a label the same way and use the same faces. Fonts are opened on first
 * need, and a font that did not open is not tried again. endFrame() advances the count by which
 * entries age, and pieces() stamps what it uses, so text stays cached only while it is asked for.
 */
#include "frontend/draw/TextCache.h"

#include <iterator>

#include "draw/EmojiCode.h"
#include "engine/core/Log.h"
#include "frontend/draw/TextureTable.h"

namespace frontend {

namespace {

const std::vector<std::string> regularFonts{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                            "/usr/share/fonts/TTF/DejaVuSans.ttf"};
const std::vector<std::string> boldFonts{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                         "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
const std::vector<std::string> emojiFonts{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                                          "/usr/share/fonts/noto/NotoColorEmoji.ttf"};
// Noto Color Emoji is a bitmap font with a single strike at this size.
constexpr int emojiStrike = 109;
// Letters are opened at this size and set to each label's size as drawn.
constexpr int openSize = 32;
constexpr std::uint64_t keepCalls = 600;

// Decodes one UTF-8 sequence at `at` and moves past it; bad bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        // One byte is skipped, not a whole sequence, so decoding resumes at the very next byte and
        // the caller's loop still advances.
        ++at;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte, then adds six from each byte after it: E2 82 AC has
    // length 3, so the mask 0x0F leaves 2, and the steps give 0x82 and then 0x20AC, the euro sign.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        code = (code << 6) |
               (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
    at += static_cast<std::size_t>(length);
    return code;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TextureTable& textures, engine::Log& log)
    : renderer_(renderer), textures_(textures), log_(log) {}

TextCache::~TextCache() {
    // The table must still exist here, so its owner has to declare it before the cache.
    for (const auto& [key, entry] : entries_) textures_.release(entry.texture);
}

TextCache::Face TextCache::open(const std::vector<std::string>& candidates, int size,
                                const char* what) {
    std::string reason;
    for (const std::string& path : candidates) {
        Face face;
        face.file = MappedFile::open(path, reason);
        if (!face.file) continue;
        SDL_RWops* bytes =
            SDL_RWFromConstMem(face.file->data(), static_cast<int>(face.file->size()));
        // The font closes the stream itself (the 1) but reads from the mapping for as long as it
        // lives; moving the Face leaves the mapped address as it was.
        face.font.reset(TTF_OpenFontRW(bytes, 1, size));
        face.size = size;
        if (face) return face;
        reason = TTF_GetError();
    }
    log_.warning(std::string("cannot open the ") + what + " font " + candidates.front() + " (" +
                 reason + "); its text is not drawn");
    return {};
}

TextCache::Face* TextCache::font(bool bold) {
    bool& tried = bold ? boldTried_ : regularTried_;
    Face& face = bold ? bold_ : regular_;
    if (!tried) {
        // Set before opening, so a missing font costs one attempt and one warning, not one per
        // label.
        tried = true;
        face = open(bold ? boldFonts : regularFonts, openSize, bold ? "bold text" : "text");
    }
    return face ? &face : (bold ? font(false) : nullptr);
}

TTF_Font* TextCache::emojiFont() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = open(emojiFonts, emojiStrike, "emoji");
    }
    return emoji_.get();
}

std::vector<TextCache::Run> TextCache::splitRuns(const std::string& text) {
    std::vector<Run> runs;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t code = nextCodePoint(text, at);
        // The emoji font is opened only once a pictographic character turns up; one it has no
        // glyph for is normally left with the letters.
        bool emoji =
            draw::pictographic(code) && emojiFont() && TTF_GlyphIsProvided32(emojiFont(), code);
        // A joining character takes the kind of the run before it, so a joined sequence is
        // rendered as one string.
        if (draw::joinsEmoji(code) && !runs.empty()) emoji = runs.back().emoji;
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back(Run{{}, emoji});
        runs.back().text.append(text, start, at - start);
    }
    return runs;
}

TTF_Font* TextCache::sized(const Run& run, int pixelSize, bool bold) {
    if (run.emoji) return emojiFont();
    Face* face = font(bold);
    if (!face) return nullptr;
    if (face->size != pixelSize && TTF_SetFontSize(face->get(), pixelSize) == 0)
        face->size = pixelSize;
    return face->get();
}

TextCache::Entry TextCache::render(const Run& run, int pixelSize, bool bold) {
    TTF_Font* face = sized(run, pixelSize, bold);
    if (!face) return {};
    const SurfaceHandle surface{
        TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255})};
    if (!surface) return {};
    TextureHandle texture{SDL_CreateTextureFromSurface(renderer_, surface.get())};
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Emoji come out at the strike's size and are scaled when drawn: at size 24 a bitmap 109
    // pixels wide is shown 24 wide.
    const float scale = run.emoji ? static_cast<float>(pixelSize) / emojiStrike : 1.0f;
    return Entry{textures_.add(std::move(texture)), glm::ivec2(surface->w, surface->h),
                 glm::vec2(surface->w, surface->h) * scale, 0};
}

std::string TextCache::keyOf(const Run& run, int pixelSize, bool bold) {
    // "Hi" in bold at size 24 gives B24|Hi. Emoji share one entry for bold and regular, and colour
    // is not part of the key because render() draws every run in white.
    return std::string(run.emoji ? "E"
                       : bold    ? "B"
                                 : "R") +
           std::to_string(pixelSize) + "|" + run.text;
}

// As wide as the run's texture would be: SDL_ttf sizes what it renders the
// same way. A run that renders to nothing counts as nothing.
float TextCache::runWidth(const Run& run, int pixelSize, bool bold) {
    // Measuring neither adds an entry nor refreshes lastUsed, so text that is only measured does
    // not stay cached.
    if (const auto found = entries_.find(keyOf(run, pixelSize, bold)); found != entries_.end())
        return found->second.texture ? found->second.size.x : 0.0f;
    TTF_Font* face = sized(run, pixelSize, bold);
    int width = 0;
    int height = 0;
    if (!face || TTF_SizeUTF8(face, run.text.c_str(), &width, &height) != 0 || width <= 0)
        return 0.0f;
    const float scale = run.emoji ? static_cast<float>(pixelSize) / emojiStrike : 1.0f;
    return static_cast<float>(width) * scale;
}

TextCache::TextPiece TextCache::piece(const Run& run, int pixelSize, bool bold) {
    const std::string key = keyOf(run, pixelSize, bold);
    auto found = entries_.find(key);
    // A run that failed to render is kept as an empty entry, so it is not rendered again each time
    // it is asked for.
    if (found == entries_.end()) found = entries_.emplace(key, render(run, pixelSize, bold)).first;
    Entry& entry = found->second;
    entry.lastUsed = generation_;
    return TextPiece{entry.texture, entry.texels, entry.size, run.emoji};
}

std::vector<TextCache::TextPiece> TextCache::pieces(const std::string& text, int pixelSize,
                                                    bool bold) {
    std::vector<TextPiece> made;
    if (text.empty() || pixelSize <= 0) return made;
    for (const Run& run : splitRuns(text)) {
        const TextPiece next = piece(run, pixelSize, bold);
        if (next.texture) made.push_back(next);
    }
    return made;
}

float TextCache::measure(const std::string& text, int pixelSize, bool bold) {
    float total = 0.0f;
    if (text.empty() || pixelSize <= 0) return total;
    for (const Run& run : splitRuns(text)) total += runWidth(run, pixelSize, bold);
    return total;
}

void TextCache::endFrame() {
    ++generation_;
    // Before this no entry can be old enough. Later, one last used at generation 10 is dropped at
    // 611, the first count above 10 + 600.
    if (generation_ < keepCalls) return;
    std::erase_if(entries_, [this](const auto& item) {
        const bool unused = item.second.lastUsed + keepCalls < generation_;
        if (unused) textures_.release(item.second.texture);
        return unused;
    });
}

}  // namespace frontend
