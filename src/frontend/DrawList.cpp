#include "frontend/DrawList.h"

#include <cstring>

namespace frontend {

namespace {

// Mixes raw memory eight bytes at a time: cheap, and any changed vertex
// changes the result.
class Fingerprint {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + at, size - at);
        mix(rest ^ (static_cast<std::uint64_t>(size) << 56));
    }
    std::uint64_t value() const { return value_; }

private:
    void mix(std::uint64_t word) {
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }

    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

DrawList::Batch& DrawList::batchFor(SDL_Texture* texture, std::uint64_t textureKey) {
    if (used_ > 0 && batches_[used_ - 1].texture == texture &&
        batches_[used_ - 1].textureKey == textureKey) {
        return batches_[used_ - 1];
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& next = batches_[used_++];
    next.texture = texture;
    next.textureKey = textureKey;
    next.vertices.clear();
    next.indices.clear();
    return next;
}

void DrawList::submit(SDL_Renderer* renderer) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& batch = batches_[i];
        if (batch.indices.empty()) continue;
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
}

std::uint64_t DrawList::fingerprint() const {
    Fingerprint print;
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& batch = batches_[i];
        print.add(&batch.textureKey, sizeof batch.textureKey);
        // SDL_Vertex has no padding, so the vertices hash as one block.
        static_assert(sizeof(SDL_Vertex) == sizeof(SDL_FPoint) * 2 + sizeof(SDL_Color));
        print.add(batch.vertices.data(), batch.vertices.size() * sizeof(SDL_Vertex));
        print.add(batch.indices.data(), batch.indices.size() * sizeof(int));
    }
    return print.value();
}

std::size_t DrawList::vertexCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < used_; ++i) count += batches_[i].vertices.size();
    return count;
}

}  // namespace frontend
