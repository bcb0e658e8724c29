#pragma once
#include <string>
#include <vector>

namespace vm::hote {

// Starts the host and runs until the last window closes; answers the exit status.
int run(const std::vector<std::string>& arguments);

}  // namespace vm::hote
