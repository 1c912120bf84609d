#pragma once

#include <string>
#include <string_view>

#include "engine/simple_composer.h"

namespace quorvel::cli {

// The characters of a Simple window, as the help lists them: digits, lower-case
// and upper-case letters in order, a run of three or more as its ends ("b-z"),
// then the symbols as the window holds them, then "and the space".
std::string characterListing(engine::SimpleWindow window);

// The help's list of key sets: each one's name and characters, and with --case
// on the next line where the case changes them. Each line starts with two
// spaces and ends with a newline.
std::string keySetListing();

// The characters of --no-lookalikes, one by one: "0 O o 1 l I | and the space".
std::string lookalikesListing();

}  // namespace quorvel::cli
