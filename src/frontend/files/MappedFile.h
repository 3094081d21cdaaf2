// A file mapped into memory read-only, for as long as the object lives. The
// fonts are read this way: FreeType then reads each glyph straight from the
// page cache, where a file stream costs a seek and a read per glyph, and only
// the pages it touches take memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace frontend {

class MappedFile {
public:
    // The file at `path`; nothing, with the reason in `error`, when it cannot
    // be mapped (missing, unreadable, empty or not a regular file).
    static std::optional<MappedFile> open(const std::string& path, std::string& error);

    const unsigned char* data() const { return bytes_.get(); }
    std::size_t size() const { return bytes_.get_deleter().size; }

private:
    struct Unmap {
        std::size_t size = 0;
        void operator()(const unsigned char* data) const;
    };
    using Bytes = std::unique_ptr<const unsigned char, Unmap>;

    explicit MappedFile(Bytes bytes) : bytes_(std::move(bytes)) {}

    Bytes bytes_;
};

}  // namespace frontend
