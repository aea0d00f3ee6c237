#include "app/Script.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Portability.hpp"

namespace App {
namespace {

struct Shape {
    std::size_t minArguments;
    std::size_t maxArguments;
    std::size_t numbers;  // how many leading arguments must be numbers
};

const std::map<std::string, Shape, std::less<>>& Verbs() {
    static const std::map<std::string, Shape, std::less<>> verbs = {
        {"wait", {1, 1, 1}},      {"tap", {2, 2, 2}},  {"drag", {4, 5, 5}},       {"press", {1, 1, 0}},
        {"drag-cell", {2, 2, 2}}, {"key", {1, 1, 0}},  {"expect", {2, 4, 0}},     {"screenshot", {1, 1, 0}},
        {"quit", {0, 0, 0}},
    };
    return verbs;
}

bool IsNumber(const std::string& text) {
    float value = 0;
    const auto result = Engine::Portable::FromChars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

void CheckExpect(const ScriptCommand& command, const std::string& where) {
    const auto& a = command.arguments;
    const std::string& what = a[0];
    const bool valid = ((what == "coins" || what == "level") && a.size() == 2 && IsNumber(a[1])) ||
                       (what == "screen" && a.size() == 2) ||
                       (what == "cell" && a.size() == 4 && IsNumber(a[1]) && a[2] == "power" && IsNumber(a[3])) ||
                       (what == "cell" && a.size() == 3 && IsNumber(a[1]) && a[2] == "empty");
    if (!valid) {
        throw std::runtime_error(where + ": expect takes: coins N | level N | cell I power P | cell I empty | screen NAME");
    }
}

}  // namespace

Script ParseScript(const std::string& file, const std::string& text) {
    Script script{file, {}};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptCommand command;
        command.line = number;
        if (!(words >> command.verb)) continue;
        for (std::string word; words >> word;) command.arguments.push_back(word);
        const std::string where = file + ":" + std::to_string(number);
        const auto verb = Verbs().find(command.verb);
        if (verb == Verbs().end()) throw std::runtime_error(where + ": unknown command '" + command.verb + "'");
        const Shape& shape = verb->second;
        if (command.arguments.size() < shape.minArguments || command.arguments.size() > shape.maxArguments) {
            throw std::runtime_error(where + ": wrong number of arguments for '" + command.verb + "'");
        }
        for (std::size_t i = 0; i < std::min(shape.numbers, command.arguments.size()); ++i) {
            if (!IsNumber(command.arguments[i])) {
                throw std::runtime_error(where + ": '" + command.arguments[i] + "' is not a number");
            }
        }
        if (command.verb == "expect") CheckExpect(command, where);
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script LoadScript(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(file, text.str());
}

}  // namespace App
