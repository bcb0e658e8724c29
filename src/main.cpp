/*
 * Copies the command line into strings; run's result becomes the exit status.
 */
#include <string>
#include <vector>

#include "hote/demarrage.hpp"

int main(int argc, char** argv) {
  return vm::hote::run(std::vector<std::string>(argv, argv + argc));
}
