#pragma once
// Reading numbers and quoting words of the command line and of input scripts.
#include <string>
#include <string_view>

#include "platform/engine/NumberText.hpp"

namespace App {

using Engine::ParseNumber;

// `text` in single quotes for a message, cut short when it is long (a hostile file can hold a word of
// megabytes), with control bytes such as NUL shown as \xNN so that they neither cut nor garble it.
std::string Quote(std::string_view text);

}  // namespace App
