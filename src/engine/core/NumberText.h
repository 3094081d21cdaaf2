// Short decimal text of a number for log lines: "-80", "0.35", "1".
#pragma once

#include <string>

namespace engine {

std::string numberText(double value);

}  // namespace engine
