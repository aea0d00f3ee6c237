/*
 * Turns the text of an input script into a list of commands whose form has been checked, so a
 * malformed line is refused before the list can be played. LoadScript reads the file and hands its
 * text to ParseScript, which splits it into lines and words and passes each command to
 * CheckCommand. The checkers return an empty string for success and a message otherwise.
 * ParseScript throws the first message with file and line, so a caller gets the whole script or
 * none of it.
 */
#include "app/Script.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Parsing.hpp"
#include "platform/engine/Input.hpp"

namespace App {
namespace {

enum class Kind { Seconds, Coordinate, Cell, Word, Key };

// `arguments` gives the kind of each argument in order, and its size is the most a verb takes.
// Only the first `required` must be present, so optional ones can stand only at the end: drag
// takes 4 arguments, or 5 with a time.
struct Shape {
    std::vector<Kind> arguments;
    std::size_t required;
};

// The table is built on the first call and shared afterwards. `expect` is not in it, because the
// form of its arguments depends on its first word.
const std::map<std::string, Shape, std::less<>>& Verbs() {
    using enum Kind;
    static const std::map<std::string, Shape, std::less<>> verbs = {
        {"wait", {{Seconds}, 1}},
        {"tap", {{Coordinate, Coordinate}, 2}},
        {"drag", {{Coordinate, Coordinate, Coordinate, Coordinate, Seconds}, 4}},
        {"press", {{Word}, 1}},
        {"drag-cell", {{Cell, Cell}, 2}},
        {"key", {{Key}, 1}},
        {"screenshot", {{Word}, 1}},
        {"quit", {{}, 0}},
    };
    return verbs;
}

// Only whether the word parses as an int matters; the value is dropped and its sign is not tested.
bool IsWhole(const std::string& text) {
    int value = 0;
    return ParseNumber(text, value);
}

// Empty when the word fits its kind, otherwise what is wrong with it.
std::string CheckArgument(Kind kind, const std::string& word) {
    float number = 0;
    int cell = 0;
    switch (kind) {
        case Kind::Seconds:
            if (!ParseNumber(word, number) || number < 0 || number > Script::LongestSeconds) {
                // The cast to int keeps the six decimals that std::to_string prints for a float
                // out of the message.
                return Quote(word) + " is not a time from 0 to " +
                       std::to_string(static_cast<int>(Script::LongestSeconds)) + " seconds";
            }
            return {};
        case Kind::Coordinate:
            return ParseNumber(word, number) ? std::string() : Quote(word) + " is not a number";
        case Kind::Cell:
            return ParseNumber(word, cell) && cell >= 0 ? std::string()
                                                        : Quote(word) + " is not a cell index";
        case Kind::Key:
            return Engine::Input::KeyFromName(word) != Engine::KeyCode::None
                       ? std::string()
                       : Quote(word) + " is not a key name";
        case Kind::Word:
            return {};
    }
    return {};
}

// The caller must pass at least one word, since a[0] is read at once. `cell 3 power 2` has four
// words, with the index in a[1] and the power in a[3]. A screen name is accepted as it is, without
// a look at the scene.
std::string CheckExpect(const std::vector<std::string>& a) {
    const std::string& what = a[0];
    const bool valid =
        ((what == "coins" || what == "level") && a.size() == 2 && IsWhole(a[1])) ||
        (what == "screen" && a.size() == 2) ||
        (what == "cell" && a.size() == 4 && CheckArgument(Kind::Cell, a[1]).empty() && a[2] == "power" &&
         IsWhole(a[3])) ||
        (what == "cell" && a.size() == 3 && CheckArgument(Kind::Cell, a[1]).empty() && a[2] == "empty");
    if (valid) return {};
    return "expect takes: coins N | level N | cell I power P | cell I empty | screen NAME (whole numbers)";
}

std::string CheckCommand(const ScriptCommand& command) {
    const auto& arguments = command.arguments;
    // Paths, screen and key names are short; a longer word would only be echoed into messages.
    for (const std::string& word : arguments) {
        if (word.size() > Script::LongestWord)
            return Quote(word) + " is longer than " + std::to_string(Script::LongestWord) + " bytes";
    }
    if (command.verb == "expect") {
        // The count is checked first because CheckExpect reads the first word without a test.
        if (arguments.size() < 2 || arguments.size() > 4) return "wrong number of arguments for 'expect'";
        return CheckExpect(arguments);
    }
    const auto verb = Verbs().find(command.verb);
    if (verb == Verbs().end()) return "unknown command " + Quote(command.verb);
    const Shape& shape = verb->second;
    if (arguments.size() < shape.required || arguments.size() > shape.arguments.size()) {
        // The verb equals a key of the table by now, so it can go into the message without Quote.
        return "wrong number of arguments for '" + command.verb + "'";
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The size test above keeps `i` within the shape's list. Optional arguments that were left
        // out are not visited.
        if (std::string error = CheckArgument(shape.arguments[i], arguments[i]); !error.empty()) return error;
    }
    return {};
}

}  // namespace

Script ParseScript(const std::string& file, const std::string& text) {
    Script script{file, {}};
    // Editors may begin a UTF-8 file with a byte-order mark; it is no part of the first command.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the one an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A comment may start anywhere, even inside a word, so no argument can contain a '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptCommand command;
        command.line = number;
        // A line left blank, or emptied by the comment cut, has no first word and is skipped.
        // Splitting at whitespace also drops the carriage return of Windows line ends.
        if (!(words >> command.verb)) continue;
        for (std::string word; words >> word;) command.arguments.push_back(word);
        if (std::string error = CheckCommand(command); !error.empty()) {
            throw ScriptError(file + ":" + std::to_string(number) + ": " + error);
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script LoadScript(const std::string& file) {
    std::error_code error;
    // On some platforms a folder opens like a file and fails only when read, so it is refused by
    // name first. The error_code form does not throw; if the query fails, opening the file
    // decides.
    if (std::filesystem::is_directory(file, error))
        throw ScriptError(file + ": is a folder, not a script file");
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot be read");
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it gives a script without
    // commands, not an error.
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(file + ": cannot be read");
    return ParseScript(file, text.str());
}

}  // namespace App
