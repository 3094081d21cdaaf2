// A record table in the browser's storage (PageStore's): records under
// "TABLE/KEY" as comma-separated numbers, read once when the table opens and
// written as each changes. A record out of range is left out with one warning,
// as the desktop's table does; one not made of numbers is damaged (one
// warning for the store).
#pragma once

#include <memory>

#include "engine/store/RecordTable.h"

namespace engine {
class Log;
}

namespace web {

class PageStorage;

class PageRecordTable : public engine::RecordTable {
public:
    // Throws std::invalid_argument on names the desktop's table refuses.
    PageRecordTable(std::shared_ptr<PageStorage> storage, const std::string& table,
                    const std::vector<engine::RecordColumn>& columns, int minKey, int maxKey,
                    engine::Log& log);

    std::optional<std::vector<int>> get(int key) override;
    void put(int key, const std::vector<int>& values) override;
    void remove(int key) override;
    std::map<int, std::vector<int>> all() override { return records_; }
    void retry() override;
    bool saving() const override;

private:
    void load();
    std::optional<std::vector<int>> parse(const std::string& text) const;
    std::string keyOf(int key) const { return table_ + "/" + std::to_string(key); }

    std::shared_ptr<PageStorage> storage_;
    engine::Log& log_;
    std::string table_;
    std::vector<engine::RecordColumn> columns_;
    int minKey_;
    int maxKey_;
    std::map<int, std::vector<int>> records_;
    bool warnedOutOfRange_ = false;
};

}  // namespace web
