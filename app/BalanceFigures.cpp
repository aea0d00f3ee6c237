/*
 * Boils the race records of many careers down to figures per level, compares them with goals
 * loaded from JSON, and moves careers and figures through CSV tables. SummariseLevels comes first:
 * its vector, with level n at index n - 1, is what JudgeRun and WriteLevelsCsv take. JudgeRun
 * gathers one list from helpers that append to it, and WriteGoalsCsv prints that list with its
 * verdicts. ReadCareers rebuilds careers from what WriteCareersCsv and WriteRacesCsv wrote, so the
 * header constants and the column order in those three functions have to change together.
 */
#include "app/BalanceFigures.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/Parsing.hpp"
#include "platform/engine/Json.hpp"

namespace App {
namespace {

// Fixed notation with three decimals touches floating-point cells only: a rate of 2/3 prints as
// 0.667 while counts stay whole.
std::ofstream OpenTable(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out.setf(std::ios::fixed);
    out.precision(3);
    return out;
}

// Closing flushes what is still buffered, and an earlier failed write leaves the stream failed as
// well, so this one check covers the whole table. The destructor would close the file too, but
// without reporting an error.
void Close(std::ofstream& out, const std::filesystem::path& file) {
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": writing failed");
}

// SplitCells toggles on every double quote and knows no escape for one inside a cell, so they
// become single quotes here. Text read back keeps the single ones.
std::string Unquoted(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

// ReadTable compares the header in full, so renaming, adding or moving a column makes tables
// written before the change unreadable.
constexpr const char* CareersHeader =
    "career,seed,races,wins,final_level,longest_losing_streak,coins,board,failure";
constexpr const char* RacesHeader =
    "career,race,level,attempt,won,player_pieces,enemy_pieces,coins_earned,next_price,player_strength,"
    "enemy_strength,top_power";

// Cells of one line of a table these functions wrote: commas part them, except inside double quotes
// (which the writer keeps out of the text).
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

using Fail = std::function<void(const std::string&)>;

// Hands every row of `file` after its header to `row`, with a way to refuse it that names the line.
void ReadTable(const std::filesystem::path& file, const std::string& header,
               const std::function<void(const std::vector<std::string>&, const Fail&)>& row) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::string line;
    // An empty file has no first line and is refused like a table with another header.
    if (!std::getline(in, line) || line != header)
        throw std::runtime_error(file.string() + ": not a table of the simulator (its first line differs)");
    for (int number = 2; std::getline(in, line); ++number) {
        // Refusing throws, which ends the reading at the first bad row. The row handlers rely on
        // that: they go on to use the cells without returning after a refusal.
        row(SplitCells(line), [&](const std::string& why) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + why);
        });
    }
}

std::string Span(int from, int to) {
    return "levels " + std::to_string(from) + "-" + std::to_string(to);
}

// Sorts its own copy and returns the lower middle, an actual element and not an average: for 0.4,
// 0.5, 0.7 and 0.9 the index is (4 - 1) / 2 = 1, giving 0.5. The values must not be empty, since
// size() - 1 would wrap around.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// The levels from `from` to `to` that enough careers reached to be judged.
std::vector<const LevelFigures*> Judged(const std::vector<LevelFigures>& levels, int from, int to,
                                        int careers) {
    // The pointers lead into `levels`, so they hold only while that vector is neither changed nor
    // destroyed.
    std::vector<const LevelFigures*> judged;
    for (const LevelFigures& level : levels) {
        if (level.level >= from && level.level <= to && level.reached >= careers) judged.push_back(&level);
    }
    return judged;
}

// Pools the counts of the judged levels before dividing, so a level that more careers reached
// weighs more. First-try wins of 9 in 10 careers and 1 in 2 give 10 / 12 = 0.833, where averaging
// the two rates would give 0.7.
void JudgeBand(const std::vector<LevelFigures>& levels, const LevelBand& band, int careers,
               std::vector<JudgedFigure>& out) {
    const std::string span = Span(band.from, band.to);
    JudgedFigure firstTry{span + " first try", {}, band.firstTry.low, band.firstTry.high};
    JudgedFigure attempts{span + " mean attempts", {}, band.meanAttempts.low, band.meanAttempts.high};
    JudgedFigure streak{span + " longest losing streak", {}, {}, band.longestStreak};
    const std::vector<const LevelFigures*> judged = Judged(levels, band.from, band.to, careers);
    // With no level judged the values stay empty, yet the three figures are still added below, so
    // a band has its rows in the list for any run.
    if (!judged.empty()) {
        int reached = 0;
        int firstTries = 0;
        int tries = 0;
        int longest = 0;
        for (const LevelFigures* level : judged) {
            reached += level->reached;
            firstTries += level->firstTryWins;
            tries += level->attempts;
            longest = std::max(longest, level->longestLosingStreak);
        }
        firstTry.value = static_cast<double>(firstTries) / reached;
        attempts.value = static_cast<double>(tries) / reached;
        streak.value = longest;
    }
    out.insert(out.end(), {firstTry, attempts, streak});
}

void JudgeHardLevels(const std::vector<LevelFigures>& levels, const HardLevels& goal, int careers,
                     std::vector<JudgedFigure>& out) {
    // Only full groups are judged: with from 5, to 20 and every 5 they are 5-9, 10-14 and 15-19,
    // and level 20 is left out. Testing `every` first keeps a zero step from looping for ever.
    for (int from = goal.from; goal.every > 0 && from + goal.every - 1 <= goal.to; from += goal.every) {
        const std::string span = Span(from, from + goal.every - 1);
        JudgedFigure hardest{span + " hardest first try", {}, goal.firstTry.low, goal.firstTry.high};
        JudgedFigure after{span + " after the hardest first try", {}, goal.nextFirstTry, {}};
        const std::vector<const LevelFigures*> judged = Judged(levels, from, from + goal.every - 1, careers);
        // Among equal rates min_element keeps the first, so a tie goes to the lower level.
        const auto lowest = std::min_element(judged.begin(), judged.end(), [](auto* a, auto* b) {
            return a->GetFirstTryRate() < b->GetFirstTryRate();
        });
        if (lowest != judged.end()) {
            hardest.value = (*lowest)->GetFirstTryRate();
            // Level n sits at index n - 1, so a level's own number is the index of its successor.
            // That successor may lie in the following group: when 9 is the hardest of 5-9,
            // levels[9] is level 10. It needs enough careers of its own to be judged.
            const std::size_t next =
                static_cast<std::size_t>((*lowest)->level);  // index of the level after it
            if (next < levels.size() && levels[next].reached >= careers)
                after.value = levels[next].GetFirstTryRate();
        }
        out.insert(out.end(), {hardest, after});
    }
}

void JudgeRaces(const std::vector<Career>& careers, const BalanceGoals& goals,
                std::vector<JudgedFigure>& out) {
    int races = 0;
    int enemyAte = 0;
    std::vector<double> shares;
    std::vector<double> firstTop;
    for (const Career& career : careers) {
        // Infinity stands for a career that never raced with a top animal. It sorts after every
        // real level, so such careers still weigh in the median: levels 4 and 6 with two
        // infinities give 6, while 4 with three infinities leaves the figure empty.
        double first = std::numeric_limits<double>::infinity();
        for (const RaceRecord& race : career.races) {
            ++races;
            enemyAte += race.enemyPieces > 0 ? 1 : 0;
            const int pieces = race.playerPieces + race.enemyPieces;
            // A won race without a piece on either side has no share, so it is left out of the
            // median instead of being divided by zero.
            if (race.won && pieces > 0) shares.push_back(static_cast<double>(race.playerPieces) / pieces);
            if (race.topPower >= goals.topPower) first = std::min(first, static_cast<double>(race.level));
        }
        firstTop.push_back(first);
    }
    JudgedFigure eats{"races the enemy eats in", {}, goals.enemyEats, {}};
    JudgedFigure share{
        "player share of pieces in won races", {}, goals.playerShareWon.low, goals.playerShareWon.high};
    JudgedFigure top{
        "level of the first top animal", {}, goals.firstTopPowerLevel.low, goals.firstTopPowerLevel.high};
    if (races) eats.value = static_cast<double>(enemyAte) / races;
    if (!shares.empty()) share.value = Median(shares);
    // Empty when the median career never raced with a top animal.
    if (!firstTop.empty() && Median(firstTop) != std::numeric_limits<double>::infinity())
        top.value = Median(firstTop);
    out.insert(out.end(), {eats, share, top});
}

}  // namespace

// Both bounds are inclusive and a missing one passes. An empty answer is not a failure:
// WriteGoalsCsv leaves that cell blank instead of writing no.
std::optional<bool> JudgedFigure::IsMet() const {
    if (!value || (!low && !high)) return std::nullopt;
    // Absorbs rounding in the divisions behind a value, so a rate that equals its bound on paper
    // is not failed by the last bits of a double.
    constexpr double Slack = 1e-9;
    return (!low || *value >= *low - Slack) && (!high || *value <= *high + Slack);
}

// The fields are listed by hand, so one renamed in the header has to be renamed here too.
VOSSARY_JSON_RECORD(Range, low, high)
VOSSARY_JSON_RECORD(LevelBand, from, to, firstTry, meanAttempts, longestStreak)
VOSSARY_JSON_RECORD(HardLevels, from, to, every, firstTry, nextFirstTry)
VOSSARY_JSON_RECORD(IdleCeiling, medianFinalLevel, highestFinalLevel)
VOSSARY_JSON_RECORD(PriceGoal, through, high)
VOSSARY_JSON_RECORD(BalanceGoals, judgedFrom, bands, hardLevels, enemyEats, playerShareWon, idle, topPower,
                    firstTopPowerLevel, priceInRaces)

BalanceGoals LoadBalanceGoals(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    BalanceGoals goals;
    // The stream is tested only after the read, so a file that did not open and text that does not
    // parse end in the same message.
    if (!in || !Engine::Json::TryParse(text.str(), goals))
        throw std::runtime_error(file.string() + ": not a goals document (see app/balance_goals.json)");
    return goals;
}

std::vector<JudgedFigure> JudgeRun(const std::vector<Career>& careers,
                                   const std::vector<LevelFigures>& levels, const BalanceGoals& goals,
                                   BotPlan bot) {
    std::vector<JudgedFigure> figures;
    const bool idle = bot == BotPlan::Idle;
    // These two rows lead the list for either bot. Only the idle one gives them bounds, so for the
    // other plan they show a value without a verdict.
    JudgedFigure median{"median final level", {}, {}, {}};
    JudgedFigure highest{"highest final level", {}, {}, {}};
    if (idle) {
        median.high = goals.idle.medianFinalLevel;
        highest.high = goals.idle.highestFinalLevel;
    }
    if (!careers.empty()) {
        median.value = GetMedianFinalLevel(careers);
        int top = 0;
        for (const Career& career : careers) top = std::max(top, career.GetFinalLevel());
        highest.value = top;
    }
    figures.insert(figures.end(), {median, highest});
    if (idle) return figures;
    for (const LevelBand& band : goals.bands) JudgeBand(levels, band, goals.judgedFrom, figures);
    JudgeHardLevels(levels, goals.hardLevels, goals.judgedFrom, figures);
    JudgeRaces(careers, goals, figures);
    JudgedFigure price{
        "races of income for the next animal, " + Span(1, goals.priceInRaces.through) + " (worst)",
        {},
        {},
        goals.priceInRaces.high};
    // Keeps the worst level: a mean price of 300 against mean coins of 120 is 2.5 races, and a
    // later level at 1.8 does not lower it. A level whose races earned nothing has no ratio and is
    // passed over; if that holds for all of them, the value stays empty.
    for (const LevelFigures* level : Judged(levels, 1, goals.priceInRaces.through, goals.judgedFrom)) {
        if (level->meanCoins > 0)
            price.value = std::max(price.value.value_or(0), level->meanPrice / level->meanCoins);
    }
    figures.push_back(price);
    return figures;
}

std::vector<LevelFigures> SummariseLevels(const std::vector<Career>& careers) {
    // Works in passes: find the highest level to size the vector, add up per race, then divide.
    // Until the last loop the fields named mean hold sums. Race levels have to be 1 or more,
    // because level - 1 is the index.
    int highest = 0;
    for (const Career& career : careers) {
        for (const RaceRecord& race : career.races) highest = std::max(highest, race.level);
    }
    std::vector<LevelFigures> levels(static_cast<std::size_t>(highest));
    // Numbered up front, so a level without any race still carries its number beside zero counts.
    for (int level = 1; level <= highest; ++level) levels[static_cast<std::size_t>(level - 1)].level = level;
    for (const Career& career : careers) {
        // A level is left only by winning it, so all losses on one level form one streak.
        std::map<int, int> losses;
        for (const RaceRecord& race : career.races) {
            LevelFigures& figures = levels[static_cast<std::size_t>(race.level - 1)];
            // No entry yet means this is the career's first race on the level. So `reached` counts
            // careers and not races, and a win seen here is a first-try win.
            if (!losses.contains(race.level)) {
                ++figures.reached;
                if (race.won) ++figures.firstTryWins;
            }
            // Adding 0 for a win still creates the entry that marks the level as reached. Lost,
            // lost, won on one level gives 3 attempts, 1 win, 2 losses and no first-try win.
            losses[race.level] += race.won ? 0 : 1;
            ++figures.attempts;
            figures.wins += race.won ? 1 : 0;
            figures.meanCoins += race.coinsEarned;
            figures.meanPrice += race.price;
            figures.meanPlayerStrength += race.playerStrength;
            figures.meanEnemyStrength += race.enemyStrength;
        }
        // Done once the career's races are all counted, so a streak cut short by the career's end
        // is included.
        for (const auto& [level, count] : losses) {
            LevelFigures& figures = levels[static_cast<std::size_t>(level - 1)];
            figures.meanLosingStreak += count;
            figures.longestLosingStreak = std::max(figures.longestLosingStreak, count);
        }
    }
    for (LevelFigures& figures : levels) {
        // The streak is a mean over careers and the others are means over races, hence two
        // divisors. Both are zero for a level without races, which keeps its zeros.
        if (figures.reached) figures.meanLosingStreak /= figures.reached;
        if (!figures.attempts) continue;
        figures.meanCoins /= figures.attempts;
        figures.meanPrice /= figures.attempts;
        figures.meanPlayerStrength /= figures.attempts;
        figures.meanEnemyStrength /= figures.attempts;
    }
    return levels;
}

int GetMedianFinalLevel(const std::vector<Career>& careers) {
    if (careers.empty()) return 0;
    std::vector<int> finals;
    for (const Career& career : careers) finals.push_back(career.GetFinalLevel());
    // Finals of 7, 3, 9 and 5 sort to 3, 5, 7, 9, and index 1 gives level 5, which three of the
    // four reached.
    std::sort(finals.begin(), finals.end());
    // The lower middle for an even count: the level that at least half the careers reached.
    return finals[(finals.size() - 1) / 2];
}

void WriteLevelsCsv(const std::filesystem::path& file, const std::vector<LevelFigures>& levels) {
    std::ofstream out = OpenTable(file);
    out << "level,attempts,wins,win_rate,careers_reached,first_try_wins,mean_losing_streak,"
           "longest_losing_streak,mean_coins_per_race,mean_next_price,mean_player_strength,mean_enemy_"
           "strength\n";
    for (const LevelFigures& f : levels) {
        out << f.level << ',' << f.attempts << ',' << f.wins << ',' << f.GetWinRate() << ',' << f.reached
            << ',' << f.firstTryWins << ',' << f.meanLosingStreak << ',' << f.longestLosingStreak << ','
            << f.meanCoins << ',' << f.meanPrice << ',' << f.meanPlayerStrength << ',' << f.meanEnemyStrength
            << '\n';
    }
    Close(out, file);
}

void WriteCareersCsv(const std::filesystem::path& file, const std::vector<Career>& careers) {
    std::ofstream out = OpenTable(file);
    out << CareersHeader << '\n';
    for (const Career& career : careers) {
        const auto wins = std::count_if(career.races.begin(), career.races.end(),
                                        [](const RaceRecord& race) { return race.won; });
        // Only the failure is quoted, as free text that may hold commas.
        out << career.number << ',' << career.seed << ',' << career.races.size() << ',' << wins << ','
            << career.GetFinalLevel() << ',' << career.GetLongestLosingStreak() << ',' << career.coins << ','
            << career.board << ",\"" << Unquoted(career.failure) << "\"\n";
    }
    Close(out, file);
}

void WriteRacesCsv(const std::filesystem::path& file, const std::vector<Career>& careers) {
    std::ofstream out = OpenTable(file);
    out << RacesHeader << '\n';
    for (const Career& career : careers) {
        int attempt = 0;
        for (std::size_t k = 0; k < career.races.size(); ++k) {
            const RaceRecord& r = career.races[k];
            // The count restarts whenever the level differs from the race before: levels 1, 1, 2,
            // 2, 2 give attempts 1, 2, 1, 2, 3. Testing k first keeps the first race from looking
            // at one before it.
            attempt = k > 0 && career.races[k - 1].level == r.level ? attempt + 1 : 1;
            out << career.number << ',' << k + 1 << ',' << r.level << ',' << attempt << ',' << (r.won ? 1 : 0)
                << ',' << r.playerPieces << ',' << r.enemyPieces << ',' << r.coinsEarned << ',' << r.price
                << ',' << r.playerStrength << ',' << r.enemyStrength << ',' << r.topPower << '\n';
        }
    }
    Close(out, file);
}

void WriteGoalsCsv(const std::filesystem::path& file, const std::vector<JudgedFigure>& figures) {
    std::ofstream out = OpenTable(file);
    out << "figure,value,low,high,met\n";
    // The comma is written even without a value, so the cells after it keep their columns.
    auto cell = [&out](const std::optional<double>& value) {
        out << ',';
        if (value) out << *value;
    };
    for (const JudgedFigure& figure : figures) {
        // Quoted because a name can hold a comma, as the one for races of income does.
        out << '"' << Unquoted(figure.name) << '"';
        cell(figure.value);
        cell(figure.low);
        cell(figure.high);
        const std::optional<bool> met = figure.IsMet();
        out << ',' << (met ? (*met ? "yes" : "no") : "") << '\n';
    }
    Close(out, file);
}

std::vector<Career> ReadCareers(const std::filesystem::path& folder) {
    std::vector<Career> careers;
    // From a career's number to its index in `careers`. An index stays right when push_back moves
    // the storage, where a pointer would not.
    std::map<int, std::size_t> byNumber;
    ReadTable(folder / "careers.csv", CareersHeader,
              [&](const std::vector<std::string>& cells, const Fail& fail) {
                  Career career;
                  // The size is tested first, so no cell past the end is read. The cells for
                  // races, wins, final level and streak are not taken over.
                  if (cells.size() != 9 || !ParseNumber(cells[0], career.number) ||
                      !ParseNumber(cells[1], career.seed) || !ParseNumber(cells[6], career.coins))
                      fail("unreadable row");
                  career.board = cells[7];
                  career.failure = cells[8];
                  // emplace leaves an existing entry alone and reports false, which catches a
                  // repeated number before the career is added. The size is taken before the
                  // push_back below, so it is this career's index.
                  if (!byNumber.emplace(career.number, careers.size()).second)
                      fail("career " + cells[0] + " twice");
                  careers.push_back(std::move(career));
              });
    ReadTable(folder / "races.csv", RacesHeader,
              [&](const std::vector<std::string>& cells, const Fail& fail) {
                  int values[12] = {};
                  if (cells.size() != 12) fail("unreadable row");
                  for (std::size_t k = 0; k < 12; ++k) {
                      if (!ParseNumber(cells[k], values[k])) fail("unreadable row");
                  }
                  // This lookup is why careers.csv is read first.
                  const auto found = byNumber.find(values[0]);
                  if (found == byNumber.end()) fail("career " + cells[0] + " is not in careers.csv");
                  Career& career = careers[found->second];
                  // A race must be numbered one past those already held, so a missing, repeated or
                  // swapped row is refused: after two races only 3 will do. Rows of different
                  // careers may be interleaved.
                  if (values[1] != static_cast<int>(career.races.size()) + 1)
                      fail("race " + cells[1] + " out of order");
                  // Follows the field order of RaceRecord and not the columns, so the piece counts
                  // in values 5 and 6 come last. Value 3, the attempt, is dropped because
                  // WriteRacesCsv works it out again.
                  career.races.push_back({values[2], values[4] != 0, values[7], values[8], values[9],
                                          values[10], values[11], values[5], values[6]});
              });
    return careers;
}

}  // namespace App
