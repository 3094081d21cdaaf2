// Outside text in log and error lines: what could end a line, forge another or
// drive a terminal is shown as %XX per byte; readable text stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PrintableText.h"

namespace engine::test {
namespace {

TEST(PrintableTextTest, ControlsInvalidBytesAndLayoutCharactersAreEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"https://store.example/a?b=%41&c", "https://store.example/a?b=%41&c"},
        {"x\n999 info File Saved!", "x%0A999 info File Saved!"},
        {"\r\t\x1B[2J\x7F", "%0D%09%1B[2J%7F"},
        {std::string("a\0b", 3), "a%00b"},
        {"\xC2\x9B"
         "31m",
         "%C2%9B31m"},  // C1 control sequence introducer
        {"\xE2\x80\xA8|\xE2\x80\xAE|\xE2\x81\xA6", "%E2%80%A8|%E2%80%AE|%E2%81%A6"},
        {"\xFF\xC0\xAF|\xED\xA0\x80|\xED\xBF\xBF|\xE4\xB8|\x80",
         "%FF%C0%AF|%ED%A0%80|%ED%BF%BF|%E4%B8|%80"},  // not UTF-8
        {"进来了 下一关 \xF0\x9F\x8E\x89 caf\xC3\xA9",
         "进来了 下一关 \xF0\x9F\x8E\x89 caf\xC3\xA9"},
        {"", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(printableText(test.text), test.shown) << test.shown;
}

}  // namespace
}  // namespace engine::test
