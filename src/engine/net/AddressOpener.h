// Opens a web or store address with the desktop's browser: the opener command
// (xdg-open) is started with posix_spawn and the address as its one argument,
// never through a shell. Only http:, https: and market: addresses are opened;
// any other is refused and logged as "open refused ADDRESS". A host that opens
// addresses itself (the web page) hands its own way in, which then takes the
// allowed addresses instead of the command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class Log;

class AddressOpener {
public:
    static constexpr const char* defaultCommand = "xdg-open";

    AddressOpener(Log& log, std::string command = defaultCommand);
    ~AddressOpener();
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;

    // True when the opener was started for the address.
    bool open(std::string_view address);
    static bool allowed(std::string_view address);
    const std::string& command() const { return command_; }
    void setCommand(std::string command) { command_ = std::move(command); }
    // Opens an allowed address; true when it was opened.
    using HostOpen = std::function<bool(std::string_view address)>;
    void setHostOpen(HostOpen open) { hostOpen_ = std::move(open); }

private:
    void reapFinished();

    Log& log_;
    std::string command_;
    HostOpen hostOpen_;
    std::vector<pid_t> children_;
};

}  // namespace engine
