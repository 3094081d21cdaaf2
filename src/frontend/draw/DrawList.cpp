/*
 * Collects triangles into batches, sends them to SDL in drawing order and sums up each drawn thing
 * as a box and a fingerprint. Callers append to the batch that batchFor returns, and beginItem
 * notes how far the last batch had got; items later cuts the batches at those marks. Batches
 * beyond the used count are leftovers of earlier frames, kept for their memory, so loops stop at
 * that count and not at the vector's size.
 */
#include "frontend/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace frontend {

namespace {

// A 64-bit fingerprint of bytes, taken eight at a time.
class Fingerprint {
public:
    // Bytes are copied into words because the data need not be aligned for 64-bit reads. The last
    // 0 to 7 bytes are mixed with their count in the top bits, so a short tail differs from the
    // same tail followed by zero bytes: 20 bytes make two words and a tail of 4.
    void add(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, size);
        mix(rest ^ (static_cast<std::uint64_t>(size) << 56));
    }
    void add(std::uint64_t word) { mix(word); }
    std::uint64_t value() const { return value_; }

private:
    void mix(std::uint64_t word) {
        // Multiplying carries differences upwards only; the shift brings them back down to the low
        // bits. Since each step depends on the value so far, the order of the words matters too.
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }

    std::uint64_t value_ = 0x243F6A8885A308D3ull;
};

void include(DrawList::Box& box, SDL_FPoint p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
}

// True when a triangle of the batch's slice maps texels to more or fewer
// pixels than one each (compared over the triangle's box).
bool scaled(const DrawList::Batch& batch, std::size_t firstIndex, std::size_t lastIndex) {
    int width = 0;
    int height = 0;
    // A texture that can't be queried counts as scaled, the cautious answer: it can only make a
    // redrawn region larger.
    if (SDL_QueryTexture(batch.texture, nullptr, nullptr, &width, &height) != 0) return true;
    for (std::size_t t = firstIndex; t + 2 < lastIndex; t += 3) {
        DrawList::Box place;
        DrawList::Box texels;
        for (std::size_t k = t; k < t + 3; ++k) {
            const SDL_Vertex& v = batch.vertices[static_cast<std::size_t>(batch.indices[k])];
            include(place, v.position);
            include(texels, {v.tex_coord.x * static_cast<float>(width),
                             v.tex_coord.y * static_cast<float>(height)});
        }
        // As SDL takes them: the size on screen cut to whole pixels, the
        // texels rounded.
        const auto pixels = [](float from, float to) { return static_cast<long>(to - from); };
        const auto count = [](float from, float to) { return std::lround(to - from); };
        // A picture 64 texels wide drawn from x 10 to 74.6 covers 64.6, cut to 64 pixels, and is
        // not scaled; drawn to 75.2 it covers 65 and is.
        if (pixels(place.min.x, place.max.x) != count(texels.min.x, texels.max.x) ||
            pixels(place.min.y, place.max.y) != count(texels.min.y, texels.max.y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

DrawList::Batch& DrawList::batchFor(SDL_Texture* texture, std::uint64_t textureKey, bool blended) {
    // Only an untextured, opaque request in a list that keeps opaque fills apart stays unblended.
    blended = blended || texture || !opaqueApart_;
    // Only the last batch may be continued. Appending to an earlier one with the same texture
    // would draw the new triangles beneath whatever came in between.
    if (used_ > 0 && batches_[used_ - 1].texture == texture &&
        batches_[used_ - 1].textureKey == textureKey && batches_[used_ - 1].blended == blended) {
        return batches_[used_ - 1];
    }
    // A batch left from an earlier frame is reused with its vectors' memory. Growing the vector
    // can move every batch, which is why a reference from an earlier call must not be kept.
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& next = batches_[used_++];
    next.texture = texture;
    next.textureKey = textureKey;
    next.blended = blended;
    next.vertices.clear();
    next.indices.clear();
    return next;
}

void DrawList::submit(SDL_Renderer* renderer) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& batch = batches_[i];
        if (batch.indices.empty()) continue;
        // SDL takes the renderer's blend mode only for geometry without a texture; a textured
        // batch uses its texture's own mode.
        if (!batch.texture)
            SDL_SetRenderDrawBlendMode(renderer,
                                       batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
}

// A margin round the clip: SDL rounds positions to whole pixels.
void DrawList::submitWithin(SDL_Renderer* renderer, const SDL_Rect& clip) {
    constexpr float margin = 2.0f;
    const float left = static_cast<float>(clip.x) - margin;
    const float top = static_cast<float>(clip.y) - margin;
    const float right = static_cast<float>(clip.x + clip.w) + margin;
    const float bottom = static_cast<float>(clip.y + clip.h) + margin;
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& batch = batches_[i];
        kept_.clear();
        for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
            const SDL_FPoint a =
                batch.vertices[static_cast<std::size_t>(batch.indices[t])].position;
            const SDL_FPoint b =
                batch.vertices[static_cast<std::size_t>(batch.indices[t + 1])].position;
            const SDL_FPoint c =
                batch.vertices[static_cast<std::size_t>(batch.indices[t + 2])].position;
            // A triangle is dropped only when all three corners lie beyond the same side. Some
            // that merely pass near a corner of the clip are kept, which costs time but changes no
            // pixel.
            if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right ||
                std::max({a.y, b.y, c.y}) < top || std::min({a.y, b.y, c.y}) > bottom) {
                continue;
            }
            kept_.insert(kept_.end(), batch.indices.begin() + static_cast<std::ptrdiff_t>(t),
                         batch.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        }
        if (kept_.empty()) continue;
        if (!batch.texture)
            SDL_SetRenderDrawBlendMode(renderer,
                                       batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The full vertex array goes along, so the kept indices stay valid without renumbering.
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), kept_.data(),
                           static_cast<int>(kept_.size()));
    }
}

DrawList::Mark DrawList::mark() const {
    // An empty list gives the zero mark, which is also where the first batch will start.
    if (used_ == 0) return {};
    const Batch& last = batches_[used_ - 1];
    return {used_ - 1, last.vertices.size(), last.indices.size()};
}

// Each item's slice of every batch it reaches: its vertices, and its indices
// counted from its first vertex there, so that the same thing drawn after a
// longer or shorter item has the same fingerprint.
std::vector<DrawList::Item> DrawList::items() const {
    std::vector<Item> made(itemStarts_.size());
    const Mark end = mark();
    for (std::size_t i = 0; i < itemStarts_.size(); ++i) {
        const Mark from = itemStarts_[i];
        const Mark to = i + 1 < itemStarts_.size() ? itemStarts_[i + 1] : end;
        Fingerprint print;
        // An item may start in the middle of one batch and end in the middle of a later one; the
        // batches between belong to it whole. The last item ends at the list's present end.
        for (std::size_t b = from.batch; b < used_ && b <= to.batch; ++b) {
            const Batch& batch = batches_[b];
            const std::size_t firstVertex = b == from.batch ? from.vertex : 0;
            const std::size_t lastVertex = b == to.batch ? to.vertex : batch.vertices.size();
            const std::size_t firstIndex = b == from.batch ? from.index : 0;
            const std::size_t lastIndex = b == to.batch ? to.index : batch.indices.size();
            // An item that begins just as a new batch is opened has an empty slice at the end of
            // the old one. Skipping it keeps the previous thing's texture out of this item's
            // fingerprint.
            if (firstVertex >= lastVertex) continue;
            made[i].scaled =
                made[i].scaled || (batch.texture && scaled(batch, firstIndex, lastIndex));
            print.add(reinterpret_cast<std::uintptr_t>(batch.texture));
            // The key tells apart two textures that got the same address one after the other, and
            // changes when a texture's content is replaced under a new key.
            print.add(batch.textureKey ^ (batch.blended ? 1ull << 63 : 0));
            print.add(batch.vertices.data() + firstVertex,
                      (lastVertex - firstVertex) * sizeof(SDL_Vertex));
            for (std::size_t v = firstVertex; v < lastVertex; ++v)
                include(made[i].box, batch.vertices[v].position);
            for (std::size_t x = firstIndex; x < lastIndex; ++x)
                print.add(
                    static_cast<std::uint64_t>(batch.indices[x] - static_cast<int>(firstVertex)));
        }
        made[i].fingerprint = print.value();
    }
    return made;
}

}  // namespace frontend
