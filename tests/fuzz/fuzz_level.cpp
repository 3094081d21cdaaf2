// Level reader: any text reads as a level or fails with a LevelError; a level
// that reads is written back to text that reads as the same level, and writing
// that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "levels/LevelError.h"
#include "levels/LevelReader.h"
#include "levels/LevelWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    levels::Level level;
    try {
        level = levels::LevelReader::parse(text, "fuzz.level");
    } catch (const levels::LevelError&) {
        return 0;
    }
    const std::string written = levels::LevelWriter::write(level);
    levels::Level again;
    try {
        again = levels::LevelReader::parse(written, "written.level");
    } catch (const levels::LevelError& error) {
        fuzz::require(false, std::string("the written level does not read: ") + error.what());
    }
    fuzz::require(again == level, "the written level reads as another level");
    fuzz::require(levels::LevelWriter::write(again) == written, "writing is not stable");
    return 0;
}
