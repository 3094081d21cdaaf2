/*
 * Prints level measurements as text, either one line for a level or one line of means for each
 * band. Both use the same labels in the same order, and shares and means go through fixed() for
 * two decimals. A band is summed in a Figures by adding its entries one at a time, then divided as
 * it is printed.
 */
#include "levels/StatsReport.h"

#include <algorithm>
#include <cstdio>

namespace levels {

namespace {

// Rounds to two decimals, so a third prints as 0.33; snprintf cuts anything longer than the
// buffer.
std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The figures of one level, or the means of a band, in the same words.
struct Figures {
    // Whole-number figures are summed as doubles too, so that the means keep their fractions.
    double par = 0, positions = 0, detour = 0, lost = 0, lost10 = 0, traps = 0, forced = 0,
           losingFirst = 0, outAtOnce = 0, difficulty = 0;
    // The whole-space lost share is known only for levels walked whole.
    int walked = 0;

    void add(const LevelStats& stats) {
        par += stats.par;
        positions += static_cast<double>(stats.positions);
        detour += stats.detour;
        lost += stats.lostShare;
        walked += stats.complete ? 1 : 0;
        lost10 += stats.randomLostShare;
        traps += stats.losingMovesOnSolution;
        forced += stats.forcedShare;
        losingFirst += stats.losingFirstMoves;
        outAtOnce += stats.snakesOutAtOnce;
        difficulty += stats.difficulty();
    }
};

}  // namespace

void StatsReport::writeLevel(std::ostream& out, const Entry& entry) {
    const LevelStats& stats = entry.stats;
    out << entry.label;
    // An unsolved level gets a FAIL line and none of its figures.
    if (!stats.solved) {
        out << " FAIL not solved\n";
        return;
    }
    out << " snakes=" << stats.snakes << " par=" << stats.par << " detour=" << stats.detour;
    // Without a complete walk the count is only a lower limit, so it prints as `=>` and the lost
    // share as a dash.
    if (stats.complete) {
        out << " positions=" << stats.positions << " lost=" << fixed(stats.lostShare);
    } else {
        out << " positions=>" << stats.positions << " lost=-";
    }
    out << " undecided=" << stats.undecided << " lost10=" << fixed(stats.randomLostShare)
        << " traps=" << stats.losingMovesOnSolution << " forced=" << fixed(stats.forcedShare)
        << " losing-first=" << stats.losingFirstMoves << " out-at-once=" << stats.snakesOutAtOnce
        << " difficulty=" << fixed(stats.difficulty()) << '\n';
}

void StatsReport::writeBands(std::ostream& out, const std::vector<Entry>& entries, int size) {
    // `size` must be at least 1, or `first` would never move on. With 25 entries and a size of 10,
    // the bands hold 10, 10 and 5.
    for (std::size_t first = 0; first < entries.size(); first += static_cast<std::size_t>(size)) {
        const std::size_t last = std::min(entries.size(), first + static_cast<std::size_t>(size));
        Figures sum;
        for (std::size_t i = first; i < last; ++i) sum.add(entries[i].stats);
        // The band's real length, so a short last band is divided by its own 5 levels and not by
        // 10.
        const double n = static_cast<double>(last - first);
        // The lost share is divided by `walked` instead of n: with four of ten levels walked
        // whole, by 4. With none walked a dash is printed, which also avoids dividing by zero.
        out << "band " << entries[first].label << '-' << entries[last - 1].label
            << " levels=" << last - first << " par=" << fixed(sum.par / n)
            << " positions=" << fixed(sum.positions / n) << " detour=" << fixed(sum.detour / n)
            << " lost=" << (sum.walked == 0 ? "-" : fixed(sum.lost / sum.walked))
            << " lost10=" << fixed(sum.lost10 / n) << " traps=" << fixed(sum.traps / n)
            << " forced=" << fixed(sum.forced / n) << " losing-first=" << fixed(sum.losingFirst / n)
            << " out-at-once=" << fixed(sum.outAtOnce / n)
            << " difficulty=" << fixed(sum.difficulty / n) << '\n';
    }
}

}  // namespace levels
