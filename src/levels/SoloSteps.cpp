/*
 * Keeps one hash table per snake, with a word and its step count at the same slot of two parallel
 * vectors. A lookup walks on from the hashed slot until it meets the word or an unused slot, and a
 * miss is computed and stored right there. Tables stay at most half full, so each walk ends.
 */
#include "levels/SoloSteps.h"

namespace levels {

namespace {

// No placement word is all ones: the status bits never are.
constexpr std::uint64_t unused = ~std::uint64_t{0};

std::size_t slotOf(std::uint64_t word, std::size_t mask) {
    // The mask keeps only low bits, so the high half of the product is folded into them.
    std::uint64_t hash = word * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & mask;
}

}  // namespace

// Only a reference to `space` is kept, so it must outlive this object.
SoloSteps::SoloSteps(const SearchSpace& space) : space(space) {
    for (Memo& memo : memos) {
        memo.words.assign(256, unused);
        memo.steps.assign(256, 0);
    }
}

int SoloSteps::of(int snake, std::uint64_t word) {
    if (SearchSpace::status(word) != SearchSpace::onBoard) return 0;
    Memo& memo = memos[snake];
    // Sizes start at 256 and only double, so size - 1 works as a mask.
    const std::size_t mask = memo.words.size() - 1;
    std::size_t slot = slotOf(word, mask);
    for (; memo.words[slot] != unused; slot = (slot + 1) & mask) {
        if (memo.words[slot] == word) return memo.steps[slot];
    }
    const int steps = space.soloSteps(snake, word);
    memo.words[slot] = word;
    memo.steps[slot] = static_cast<std::int16_t>(steps);
    // With 256 slots, the 129th word makes the table grow to 512.
    if (++memo.count * 2 > memo.words.size()) grow(memo);
    return steps;
}

int SoloSteps::total(const State& state) {
    int sum = 0;
    for (int snake = 0; snake < space.snakeCount(); ++snake) {
        const int steps = of(snake, state[snake]);
        if (steps < 0) return -1;
        sum += steps;
    }
    return sum;
}

void SoloSteps::grow(Memo& memo) {
    std::vector<std::uint64_t> words(memo.words.size() * 2, unused);
    std::vector<std::int16_t> steps(words.size(), 0);
    const std::size_t mask = words.size() - 1;
    for (std::size_t i = 0; i < memo.words.size(); ++i) {
        if (memo.words[i] == unused) continue;
        // The wider mask can change a word's slot, so each is placed afresh.
        std::size_t slot = slotOf(memo.words[i], mask);
        while (words[slot] != unused) slot = (slot + 1) & mask;
        words[slot] = memo.words[i];
        steps[slot] = memo.steps[i];
    }
    memo.words = std::move(words);
    memo.steps = std::move(steps);
}

}  // namespace levels
