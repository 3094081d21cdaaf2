/*
 * Collects triangles into reusable batches and reports what each drawn item contributed. Painters
 * append to the batch that batchFor returns, while marks record how far the list had grown when
 * each item began. items() later turns neighbouring marks into slices and hashes them. Batches
 * beyond the used count are leftovers from earlier frames, kept for their memory.
 */
#include "draw/DrawList.h"

#include <algorithm>
#include <cstring>

namespace draw {

namespace {

// A 64-bit fingerprint of bytes, taken eight at a time.
class Fingerprint {
public:
    void add(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            mix(word);
        }
        // The last 0 to 7 bytes are padded with zeros, and their count is mixed in so that padding
        // differs from real zero bytes.
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, size);
        mix(rest ^ (static_cast<std::uint64_t>(size) << 56));
    }
    void add(std::uint64_t word) { mix(word); }
    std::uint64_t value() const { return value_; }

private:
    void mix(std::uint64_t word) {
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }

    std::uint64_t value_ = 0x243F6A8885A308D3ull;
};

void include(DrawList::Box& box, glm::vec2 p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
}

}  // namespace

DrawList::Batch& DrawList::batchFor(TextureRef texture, bool blended) {
    // Textured triangles are always blended; plain ones can be opaque only when opaque fills are
    // kept apart.
    blended = blended || texture || !opaqueApart_;
    // Only the latest batch may be extended, because joining an earlier one would change the
    // drawing order. Textures A, B, A therefore make three batches.
    if (used_ > 0 && batches_[used_ - 1].texture == texture &&
        batches_[used_ - 1].blended == blended) {
        return batches_[used_ - 1];
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& next = batches_[used_++];
    next.texture = texture;
    next.blended = blended;
    next.vertices.clear();
    next.indices.clear();
    return next;
}

DrawList::Mark DrawList::mark() const {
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
        made[i].scaled = from.scaled;
        // An item ends where the next begins. If it starts at vertex 90 of batch 0 and the next at
        // vertex 6 of batch 2, it owns batch 0 from 90, all of batch 1 and the first 6 vertices of
        // batch 2.
        const Mark to = i + 1 < itemStarts_.size() ? itemStarts_[i + 1] : end;
        Fingerprint print;
        for (std::size_t b = from.batch; b < used_ && b <= to.batch; ++b) {
            const Batch& batch = batches_[b];
            const std::size_t firstVertex = b == from.batch ? from.vertex : 0;
            const std::size_t lastVertex = b == to.batch ? to.vertex : batch.vertices.size();
            const std::size_t firstIndex = b == from.batch ? from.index : 0;
            const std::size_t lastIndex = b == to.batch ? to.index : batch.indices.size();
            // An item may start at the very end of a batch; hashing that empty slice would tie its
            // fingerprint to the item before it.
            if (firstVertex >= lastVertex) continue;
            print.add(batch.texture.id);
            print.add(batch.texture.key ^ (batch.blended ? 1ull << 63 : 0));
            print.add(batch.vertices.data() + firstVertex,
                      (lastVertex - firstVertex) * sizeof(Vertex));
            for (std::size_t v = firstVertex; v < lastVertex; ++v)
                include(made[i].box, {batch.vertices[v].x, batch.vertices[v].y});
            // With a first vertex of 100, indices 100, 101, 102 are hashed as 0, 1, 2.
            for (std::size_t x = firstIndex; x < lastIndex; ++x)
                print.add(
                    static_cast<std::uint64_t>(batch.indices[x] - static_cast<int>(firstVertex)));
        }
        made[i].fingerprint = print.value();
    }
    return made;
}

}  // namespace draw
