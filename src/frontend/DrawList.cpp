/*
 * Gathers triangles into batches in drawing order and hands each batch that has indices to SDL as
 * one geometry call. Only the newest batch can grow, so drawing with textures A, B, A makes three
 * batches and later shapes still cover earlier ones. Batches from used_ onwards are left from
 * earlier frames for their memory, so loops over the batches stop at used_.
 */
#include "frontend/DrawList.h"

#include <algorithm>

namespace frontend {

DrawList::Batch& DrawList::batchFor(SDL_Texture* texture, std::uint64_t textureKey, bool blended) {
    // Textured triangles count as blended whatever the caller asks; opaque plain ones get a batch
    // of their own only when opaqueApart_ is set.
    blended = blended || texture || !opaqueApart_;
    if (used_ > 0 && batches_[used_ - 1].texture == texture &&
        batches_[used_ - 1].textureKey == textureKey && batches_[used_ - 1].blended == blended) {
        return batches_[used_ - 1];
    }
    // Growing the vector may move the batches, so a reference from an earlier call must not be
    // kept.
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
        if (!batch.texture)
            SDL_SetRenderDrawBlendMode(renderer,
                                       batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
}

std::size_t DrawList::vertexCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < used_; ++i) count += batches_[i].vertices.size();
    return count;
}

DrawList::Mark DrawList::mark() const {
    if (used_ == 0) return {};
    return {used_ - 1, batches_[used_ - 1].vertices.size()};
}

DrawList::Box DrawList::boundsSince(Mark mark) const {
    Box box;
    // The mark cuts only its own batch: from batch 1, vertex 4, the first four vertices there are
    // skipped and later batches count whole.
    for (std::size_t i = mark.batch; i < used_; ++i) {
        const std::vector<SDL_Vertex>& vertices = batches_[i].vertices;
        for (std::size_t v = i == mark.batch ? mark.vertex : 0; v < vertices.size(); ++v) {
            const SDL_FPoint p = vertices[v].position;
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
    }
    return box;
}

bool DrawList::empty() const {
    for (std::size_t i = 0; i < used_; ++i) {
        if (!batches_[i].indices.empty()) return false;
    }
    return true;
}

}  // namespace frontend
