// Reads the generator's knobs from `generate` options: a difficulty from the
// curve first, then any option given on its own overrides that value.
#pragma once

#include <set>
#include <string>

#include "levels/Arguments.h"
#include "levels/GeneratorOptions.h"

namespace levels {

class GeneratorArguments {
public:
    static const std::set<std::string>& names();
    // Throws std::invalid_argument for a malformed or out-of-range value.
    static GeneratorOptions read(const Arguments& arguments);
};

}  // namespace levels
