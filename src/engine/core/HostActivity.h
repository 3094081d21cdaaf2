// The activity that hosts the game on a phone: the game calls its methods by
// name, one way, with no arguments, and reads nothing back.
#pragma once

#include <string_view>

namespace engine {

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void call(std::string_view method) = 0;
};

// The desktop build has no host: the runtime's trace line is all a call does.
class DesktopHostActivity : public HostActivity {
public:
    void call(std::string_view) override {}
};

}  // namespace engine
