/*
 * Checks an address, then passes it to the host's opener if one is set, or else starts the command
 * as a child process without waiting for it. Started children stay in children_ until a later open
 * or the destructor finds them ended.
 */
#include "engine/net/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

extern char** environ;

namespace engine {

AddressOpener::AddressOpener(Log& log, std::string command)
    : log_(log), command_(std::move(command)) {}

AddressOpener::~AddressOpener() {
    reapFinished();
}

bool AddressOpener::open(std::string_view address) {
    reapFinished();
    if (!allowed(address)) {
        log_.warning("open refused " + printableText(address));
        return false;
    }
    log_.trace("open " + printableText(address));
    if (hostOpen_) return hostOpen_(address);
    std::string program = command_;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number comes back as the result, not in errno, so strerror takes it directly.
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
        // waitpid gives 0 for a child still running, which stays listed; ECHILD means there is
        // nothing left to collect.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

}  // namespace engine
