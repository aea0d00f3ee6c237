// The browser build's entry point: the game on the page's canvas. The assets are packed into the page
// at /assets. window.vossary.state() reads the facts a script's `expect` checks; vossary.locate(name)
// finds a UI object by its path ("Canvas/Start/BuyButton") or a board cell ("cell 3") on screen.
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/GameHost.hpp"
#include "app/GameView.hpp"
#include "app/Pointer.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Json.hpp"
#include "platform/engine/NumberText.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/web/Host.hpp"

namespace {

// The game's screens, in the order they cover one another (the splash covers everything).
constexpr const char* Screens[] = {"Start", "Game", "Success", "Lose", "Splash"};

// The topmost screen shown; null when none is.
const char* TopScreen() {
    const char* top = nullptr;
    for (const char* screen : Screens) {
        if (App::IsScreenShown(screen)) top = screen;
    }
    return top;
}

// From the start screen, a back gesture that nothing open takes leaves the page.
bool LeavesOnBack() {
    const char* top = TopScreen();
    return top && std::string_view(top) == "Start";
}

// Written into `out` every frame: it keeps its room, so an unchanged state costs no allocation.
void DescribeState(std::string& out) {
    const auto number = [&out](int value) {
        char digits[16];
        out.append(digits, static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%d", value)));
    };
    const char* screen = TopScreen();
    out.assign("{\"screen\":");
    if (screen) {
        out.append("\"").append(screen).append("\"");  // the screens' names need no escaping
    } else {
        out.append("null");
    }
    out.append(",\"level\":");
    number(App::GetLevel());
    out.append(",\"coins\":");
    number(App::GetCoins());
    out.append(",\"cells\":[");
    for (int cell = 0; cell < App::GetCellCount(); ++cell) {
        if (cell > 0) out.push_back(',');
        number(App::GetCellPower(cell));
    }
    out.append("],\"raceRunning\":").append(App::IsRaceRunning() ? "true" : "false");
    const std::string& problem = Engine::Preferences::Current().GetProblem();
    out.append(",\"storeProblem\":")
        .append(problem.empty() ? "\"\"" : nlohmann::json(problem).dump())
        .append("}");
}

std::optional<Engine::Vec2> Locate(std::string_view name) {
    constexpr std::string_view Cell = "cell ";
    try {
        if (name.substr(0, Cell.size()) == Cell) {
            int index = 0;
            if (!Engine::ParseNumber(name.substr(Cell.size()), index) || index < 0 ||
                index >= App::GetCellCount())
                return std::nullopt;
            return App::GetCellScreenPoint(index);
        }
        return App::ScreenPointOfUiObject(name);
    } catch (const std::exception&) {
        return std::nullopt;  // no such object or cell
    }
}

// Says why the game cannot start in the console and on the page; returns `code`.
int CannotStart(const std::exception& failure, int code) {
    std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
    Web::ReportStartFailure(failure.what());
    return code;
}

std::unique_ptr<App::GameHost> s_host;  // lives on after main returns: the browser runs the frames

}  // namespace

int main() {
    Engine::ErrorLog::SetEcho(true);
    try {
        App::HostOptions options;
        options.assets = "/assets";
        s_host = std::make_unique<App::GameHost>(options);
    } catch (const Engine::AssetError& failure) {
        return CannotStart(failure, 3);
    } catch (const std::exception& failure) {
        return CannotStart(failure, 1);
    }
    return Web::Start(s_host->GetRuntime(), {DescribeState, Locate, LeavesOnBack}) ? 0 : 1;
}
