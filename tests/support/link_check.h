#pragma once
// A checker of every link in a world: holders and the things they hold must
// name each other. For the model's suites, the window suites and the hostile
// world fuzzer (it needs no GoogleTest).
#include "model/init.h"

#include <string>
#include <vector>

// Every fault in the links of the world, one line each; empty when they hold.
std::vector<std::string> link_problems(const TWorld& world);
