/*
 * Mirrors the game's preferences in memory and carries every change to the browser's storage
 * through one queue of pending values. PageStore reads the stored preferences into its base class
 * at start, and from then on updates memory first and the storage second. PageStorage owns the
 * queue, the journal and the warning flags, and is shared with the record tables, so one flush
 * serves them all. Its constructor settles a leftover journal before the store loads, and that
 * order must stay.
 */
#include "web/PageStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "web/PageImports.h"
#include "web/PageRecordTable.h"

namespace web {

namespace {

const std::string memoryNote = "the game keeps playing, and keeps its progress for this visit only";

std::string pageProblem() {
    std::string text(512, '\0');
    const int length = page_store_problem(text.data(), static_cast<int>(text.size()));
    // The length is held to the buffer's 512 bytes, so a longer reason is cut short, and zero or a
    // negative length falls back to the fixed text.
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()))));
    return text.empty() ? "no reason given" : text;
}

std::optional<int> intOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // An overflow shows in errno when long is as narrow as int, and in the comparison with INT_MIN
    // and INT_MAX when it is wider; both tests are needed. "12" is accepted, "12x" is not.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> floatOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // NaN and the infinities read back as the game wrote them (the sound
    // switch reads NaN as muted).
    char* end = nullptr;
    // A range error is not looked at: a denormal may raise one although it reads back correctly.
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

}  // namespace

PageStorage::PageStorage(engine::Log& log) : log_(log), available_(page_store_available() != 0) {
    if (!available_) {
        notSaving("cannot be used (" + pageProblem() + ")");
        return;
    }
    applyJournal();
}

std::optional<std::string> PageStorage::get(std::string_view key) {
    // What is waiting is newer than what is stored. A waiting removal answers nullopt here and so
    // hides the old text.
    if (const auto waiting = pending_.find(key); waiting != pending_.end()) return waiting->second;
    if (!available_) return std::nullopt;
    std::string value(64, '\0');
    for (;;) {
        const int length = page_store_get(key.data(), static_cast<int>(key.size()), value.data(),
                                          static_cast<int>(value.size()));
        if (length < 0) return std::nullopt;
        // The page returns the full length even when the value did not fit. A value of 100 bytes
        // fails with the first 64, then fits the buffer of exactly 100; looping also covers a
        // value that grew between two calls.
        if (static_cast<std::size_t>(length) <= value.size()) {
            value.resize(static_cast<std::size_t>(length));
            return value;
        }
        value.assign(static_cast<std::size_t>(length), '\0');
    }
}

std::set<std::string> PageStorage::keys(std::string_view prefix) {
    std::set<std::string> found;
    if (!available_) return found;
    std::string text(4096, '\0');
    int length = page_store_keys(text.data(), static_cast<int>(text.size()));
    if (length > static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(length), '\0');
        length = page_store_keys(text.data(), static_cast<int>(text.size()));
    }
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()))));
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view key(text.data() + at, end - at);
        // With the prefix "prefs/int/", the key "prefs/int/level" is listed as "level".
        if (key.substr(0, prefix.size()) == prefix) found.emplace(key.substr(prefix.size()));
        at = end + 1;
    }
    // The pending changes are laid over the stored list, so callers see the keys as if every write
    // had been taken.
    for (const auto& [key, value] : pending_) {
        if (key.substr(0, prefix.size()) != prefix) continue;
        if (value) {
            found.insert(key.substr(prefix.size()));
        } else {
            found.erase(key.substr(prefix.size()));
        }
    }
    return found;
}

bool PageStorage::set(const std::string& key, const std::string& value) {
    // A second change to a waiting key replaces the first, so the queue holds the latest value for
    // each key.
    pending_[key] = value;
    return flush();
}

bool PageStorage::remove(const std::string& key) {
    pending_[key] = std::nullopt;
    return flush();
}

bool PageStorage::setAll(const std::vector<std::pair<std::string, std::string>>& values) {
    // All pairs must be queued before the one flush: two or more pending entries are what sends
    // the group through the journal.
    for (const auto& [key, value] : values) pending_[key] = value;
    return flush();
}

// Several values go through the journal, and so does everything while a
// journal is in the storage, so that it always holds what is not yet under
// its keys.
bool PageStorage::flush() {
    if (!available_) return false;
    const std::string journal(journalKey);
    // An open journal must be rewritten even for one value. Say it holds a=1 and b=2, a is already
    // under its key and b was refused: if a=3 were then written directly and the page stopped, the
    // old journal would put a back to 1 at the next start. With nothing pending, an open journal
    // is left to be removed below.
    if ((pending_.size() > 1 || journalOpen_) && !pending_.empty()) {
        if (!write(journal, journalText(pending_))) return false;
        journalOpen_ = true;
    }
    for (auto at = pending_.begin(); at != pending_.end();) {
        // An entry leaves the queue once it is taken, so a refusal keeps this one and those after
        // it for the next flush, with the journal still open.
        if (!write(at->first, at->second)) return false;
        at = pending_.erase(at);
    }
    if (journalOpen_) {
        // The journal goes last, when all it holds is under its keys. If its removal is refused,
        // the next flush tries again even with an empty queue.
        if (!write(journal, std::nullopt)) return false;
        journalOpen_ = false;
    }
    // Saving counts as working again after a complete flush, not after a single accepted write.
    if (!saving_) {
        saving_ = true;
        log_.info("browser storage takes the game's values again");
    }
    return true;
}

bool PageStorage::write(const std::string& key, const std::optional<std::string>& value) {
    const bool taken = value ? page_store_set(key.data(), static_cast<int>(key.size()),
                                              value->data(), static_cast<int>(value->size())) != 0
                             : page_store_remove(key.data(), static_cast<int>(key.size())) != 0;
    if (!taken) notSaving("refuses " + key + " (" + pageProblem() + ")");
    return taken;
}

std::string PageStorage::journalText(
    const std::map<std::string, std::optional<std::string>, std::less<>>& values) {
    std::string text;
    // Setting a to 1 and removing b gives the lines "a=1" and "b". Nothing is escaped, so a key
    // must hold neither "=" nor a newline, and a value no newline.
    for (const auto& [key, value] : values) text += key + (value ? "=" + *value : "") + "\n";
    return text;
}

// A journal the page left behind: its values go under their keys before
// anything is read. A damaged one is dropped whole.
void PageStorage::applyJournal() {
    const std::string journal(journalKey);
    const auto text = get(journal);
    if (!text) return;
    // The lines are gathered apart from the queue, so a bad line further down can still discard
    // them all.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
    std::size_t at = 0;
    while (at < text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == 0) {
            warnDamaged(journal, *text);
            write(journal, std::nullopt);
            return;
        }
        // The first "=" ends the key, and later ones belong to the value. A line without one is a
        // removal.
        values[line.substr(0, equals)] = equals == std::string::npos
                                             ? std::nullopt
                                             : std::optional<std::string>(line.substr(equals + 1));
        at = end + 1;
    }
    log_.info("browser storage completes the " + std::to_string(values.size()) +
              " values a page stopped writing");
    pending_ = std::move(values);
    // Set before the flush because the journal is already in the storage: even a single value then
    // goes through it, and an empty journal is removed. If the flush is refused, the values stay
    // pending and get still finds them.
    journalOpen_ = true;
    flush();
}

// One warning when saving stops; none for each further refusal until it has
// worked again.
void PageStorage::notSaving(const std::string& what) {
    if (!saving_) return;
    saving_ = false;
    log_.warning("browser storage " + what + "; " + memoryNote);
}

void PageStorage::warnDamaged(const std::string& key, const std::string& value) {
    // The flag is shared by preferences, records and the journal, so the first damaged value found
    // is the one named.
    if (warnedDamage_) return;
    warnedDamage_ = true;
    log_.warning("browser storage holds a damaged value under " + key + " (" +
                 std::to_string(value.size()) +
                 " bytes, not a number): it reads as absent until the game sets it again");
}

PageStore::PageStore(engine::Log& log)
    : MemoryPreferencesStore(log), log_(log), storage_(std::make_shared<PageStorage>(log)) {
    load();
}

void PageStore::load() {
    // keys strips the prefix and intKey puts it back.
    for (const std::string& key : storage_->keys("prefs/int/")) {
        const std::string text = storage_->get(intKey(key)).value_or("");
        if (const auto value = intOf(text)) {
            // The base class is named on purpose: the override would write the value just read
            // back to the storage.
            MemoryPreferencesStore::setInt(key, *value);
        } else {
            storage_->warnDamaged(intKey(key), text);
        }
    }
    for (const std::string& key : storage_->keys("prefs/float/")) {
        const std::string text = storage_->get(floatKey(key)).value_or("");
        if (const auto value = floatOf(text)) {
            MemoryPreferencesStore::setFloat(key, *value);
        } else {
            storage_->warnDamaged(floatKey(key), text);
        }
    }
}

std::string PageStore::floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

void PageStore::setInt(std::string_view key, int value) {
    // Memory comes first, so the game has the value even when the storage refuses it. The result
    // of the write is not passed on; saving tells whether the storage is taking values.
    MemoryPreferencesStore::setInt(key, value);
    storage_->set(intKey(key), std::to_string(value));
}

void PageStore::setFloat(std::string_view key, float value) {
    MemoryPreferencesStore::setFloat(key, value);
    storage_->set(floatKey(key), floatText(value));
}

void PageStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, value] : values) {
        MemoryPreferencesStore::setInt(key, value);
        texts.emplace_back(intKey(key), std::to_string(value));
    }
    // One call for the whole group, where a setInt for each would write them one by one.
    storage_->setAll(texts);
}

std::unique_ptr<engine::RecordTable> PageStore::openTable(
    const std::string& table, const std::vector<engine::RecordColumn>& columns, int minKey,
    int maxKey) {
    // The table shares ownership of the storage, and its writes join the same queue and journal as
    // the preferences.
    return std::make_unique<PageRecordTable>(storage_, table, columns, minKey, maxKey, log_);
}

}  // namespace web
