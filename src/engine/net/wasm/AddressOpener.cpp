#include "engine/net/AddressOpener.h"

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace engine {

// WASI starts no programs: an allowed address is traced as on the desktop and
// goes to the host's own opener (the web page's), or without one is reported
// as not opened.
AddressOpener::AddressOpener(Log& log, std::string command)
    : log_(log), command_(std::move(command)) {}

AddressOpener::~AddressOpener() = default;

bool AddressOpener::open(std::string_view address) {
    if (!allowed(address)) {
        log_.warning("open refused " + printableText(address));
        return false;
    }
    log_.trace("open " + printableText(address));
    if (hostOpen_) return hostOpen_(address);
    log_.warning("open failed " + printableText(address) + ": this build cannot start " + command_);
    return false;
}

void AddressOpener::reapFinished() {}

}  // namespace engine
