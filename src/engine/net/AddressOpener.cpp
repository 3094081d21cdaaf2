#include "engine/net/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

extern char** environ;

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

AddressOpener::AddressOpener(Log& log, std::string command)
    : log_(log), command_(std::move(command)) {}

AddressOpener::~AddressOpener() {
    reapFinished();
}

// Scheme first, then something after it; no spaces or control characters,
// which no address needs and which the opener might read as more than one.
bool AddressOpener::allowed(std::string_view address) {
    const bool scheme = startsWithNoCase(address, "http:") || startsWithNoCase(address, "https:") ||
                        startsWithNoCase(address, "market:");
    if (!scheme || address.back() == ':') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool AddressOpener::open(std::string_view address) {
    reapFinished();
    if (!allowed(address)) {
        log_.warning("open refused " + printableText(address));
        return false;
    }
    log_.trace("open " + printableText(address));
    std::string program = command_;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log_.warning("open failed " + printableText(argument) + ": cannot start " + program + " (" +
                     std::strerror(failed) + ")");
        return false;
    }
    children_.push_back(child);
    return true;
}

void AddressOpener::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || (result < 0 && errno == ECHILD);
    });
}

}  // namespace engine
