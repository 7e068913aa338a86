// A whole playthrough as a player makes it, in a fresh game process at 1080 x 1920 on the
// software renderer: start-up, home, the new-game dialog with its large sizes unfolded, a
// 10 x 10 game and its tutorial, a few moves, a hint, pause and restart, back home and a 3 x 3
// game solved to its result dialog, then the statistics. Every first opening is in it. The game is driven
// line by line through its standard input (`--script -`), reading the board with `state -`
// and asking the `solve` tool for the 3 x 3 moves; `--frame-times` gives each frame's work.
//
// Counters: "slowest_ms" the slowest frame of all runs, "p99_ms" the 99th percentile of all
// frames, "peak_rss_MB" the largest peak resident set (from wait4), "frames" per run,
// "failed" runs that did not reach the statistics screen. Each iteration is one process.
// KORVEL_PLAYTHROUGH_KEEP=1 keeps each run's folder: its script.txt replays the same game with
// `korvel --headless --size 1080x1920 --seed 11 --script script.txt --frame-times FILE`;
// KORVEL_PLAYTHROUGH_BINARY=PATH plays another build of the game instead.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sstream>
#include <string>
#include <vector>

namespace korvel {
namespace {

// A value of a flat JSON field ("key":"text" or "key":number/true/[...]) in one state line;
// empty when absent. The state line is the game's own, so this reading needs no more.
std::string Field(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    if (at < json.size() && json[at] == '"') {
        size_t end = json.find('"', at + 1);
        return end == std::string::npos ? "" : json.substr(at + 1, end - at - 1);
    }
    if (at < json.size() && json[at] == '[') {
        size_t end = json.find(']', at);
        return end == std::string::npos ? "" : json.substr(at, end - at + 1);
    }
    size_t end = json.find_first_of(",}", at);
    return json.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The tiles beside the blank of a board text (rows split by "|", cells by spaces or commas;
// the blank is 0).
std::vector<std::string> TilesBesideBlank(const std::string& rows) {
    std::vector<std::vector<std::string>> cells;
    std::stringstream lines(rows);
    for (std::string line; std::getline(lines, line, '|');) {
        for (char& c : line)
            if (c == ',') c = ' ';
        std::stringstream words(line);
        cells.emplace_back();
        for (std::string w; words >> w;)
            cells.back().push_back(w);
    }
    std::vector<std::string> out;
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) {
            if (cells[r][c] != "0") continue;
            if (r > 0) out.push_back(cells[r - 1][c]);
            if (r + 1 < cells.size()) out.push_back(cells[r + 1][c]);
            if (c > 0) out.push_back(cells[r][c - 1]);
            if (c + 1 < cells[r].size()) out.push_back(cells[r][c + 1]);
        }
    return out;
}

struct Run {
    bool ok = false;
    double peakMb = 0;
    std::vector<double> frameMs;
    std::string failure;
};

class Game {
public:
    Game(const std::string& dataDir, const std::string& framesFile, const std::string& logFile) {
        signal(SIGPIPE, SIG_IGN); // a game that ended early is a failed run, not the bench's end
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, STDERR_FILENO);
            close(in[1]);
            close(out[0]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // KORVEL_PLAYTHROUGH_BINARY plays another build of the game (a before and after).
            const char* other = std::getenv("KORVEL_PLAYTHROUGH_BINARY");
            std::string korvel = other ? other : std::string(KORVEL_BINARY_DIR) + "/korvel";
            execl(korvel.c_str(), "korvel", "--headless", "--size", "1080x1920", "--script", "-",
                  "--data-dir", dataDir.c_str(), "--seed", "11", "--frame-times", framesFile.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame = fdopen(in[1], "w");
        fromGame = fdopen(out[0], "r");
    }
    ~Game() {
        if (toGame) fclose(toGame);
        if (fromGame) fclose(fromGame);
    }
    bool Started() const { return pid > 0 && toGame && fromGame; }
    void Send(const std::string& line) {
        transcript += line + "\n";
        std::fputs((line + "\n").c_str(), toGame);
        std::fflush(toGame);
    }
    std::string State() {
        Send("state -");
        // The game's log shares standard output: the state is the next line that is JSON.
        for (;;) {
            std::string line;
            int c = 0;
            while ((c = std::fgetc(fromGame)) != EOF && c != '\n')
                line.push_back(static_cast<char>(c));
            if (!line.empty() && line[0] == '{') return line;
            if (c == EOF) return "";
        }
    }
    // Ends the game and reads its peak resident set.
    bool Finish(double& peakMb) {
        Send("quit");
        std::fclose(toGame);
        toGame = nullptr;
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) return false;
        peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Every line sent: run again with `korvel --script FILE`, the same seed and size, it plays
    // the same game.
    std::string transcript;

private:
    pid_t pid = -1;
    FILE* toGame = nullptr;
    FILE* fromGame = nullptr;
};

// The moves of the `solve` tool for a board, in a child process.
std::vector<std::string> Solve(const std::string& type, const std::string& rows) {
    std::string command = std::string(KORVEL_BINARY_DIR) + "/solve --type " + type + " '" + rows + "'";
    std::vector<std::string> moves;
    if (FILE* solve = popen(command.c_str(), "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, solve)) {
            std::stringstream words(line);
            for (std::string w; words >> w;)
                moves.push_back(w);
        }
        pclose(solve);
    }
    return moves;
}

Run PlayThrough() {
    Run run;
    char folder[] = "/tmp/korvel-playthrough-XXXXXX";
    if (!mkdtemp(folder)) return run;
    std::string frames = std::string(folder) + "/frames.txt";
    // A player who accepted the terms before: the route starts from home.
    const std::string data = std::string(folder) + "/data";
    mkdir(data.c_str(), 0700);
    std::ofstream(data + "/settings.json") << "{\"gdpr.accept\": 1}\n";
    {
        Game game(data, frames, std::string(folder) + "/errors.txt");
        if (!game.Started()) {
            run.failure = "could not start the game";
            return run;
        }
        auto fail = [&](const std::string& why) {
            if (run.failure.empty()) run.failure = why;
        };
        game.Send("wait 3"); // start-up reaches home
        if (Field(game.State(), "screen") != "MainScene") fail("no home screen");
        game.Send("tap buttonNew");
        game.Send("wait 0.8");
        game.Send("tap buttonBigSize");
        game.Send("wait 1");
        game.Send("tap modes[7]"); // 10 x 10
        game.Send("wait 2");
        std::string now = game.State();
        if (Field(now, "screen") != "PlayScene") fail("no play screen after the new-game dialog");
        if (Field(now, "dialogs") != "[]") {
            game.Send("wait 1"); // the tutorial read a moment
            game.Send("back");
            game.Send("wait 1");
        }
        for (int tap = 0; tap < 6; ++tap) {
            std::vector<std::string> beside = TilesBesideBlank(Field(game.State(), "rows"));
            if (beside.empty()) {
                fail("no board to tap");
                break;
            }
            game.Send("tapTile " + beside[size_t(tap) % beside.size()]);
            game.Send("wait 0.3");
        }
        game.Send("tap buttonHint");
        game.Send("wait 2");
        game.Send("tap buttonPause");
        game.Send("wait 0.8");
        game.Send("tap buttonRestart"); // the first press asks, the second restarts
        game.Send("wait 0.3");
        game.Send("tap buttonRestart");
        game.Send("wait 0.8");
        // Restart plays the same board again; a 3 x 3 game is a new game from home.
        game.Send("tap buttonBack");
        game.Send("wait 1.5");
        if (Field(game.State(), "screen") != "MainScene") fail("no way home from the game");
        game.Send("tap buttonNew");
        game.Send("wait 0.8");
        game.Send("tap modes[0]"); // 3 x 3
        game.Send("wait 2");
        now = game.State();
        if (Field(now, "dialogs") != "[]") {
            game.Send("back"); // a tutorial for the new type
            game.Send("wait 1");
            now = game.State();
        }
        if (Field(now, "size") != "[3,3]") fail("no 3 x 3 board after the restart: " + now);
        for (const std::string& move : Solve(Field(now, "type"), Field(now, "rows"))) {
            game.Send("tapTile " + move);
            game.Send("wait 0.25");
        }
        game.Send("wait 5"); // the celebration, then the result dialog
        if (Field(game.State(), "dialogs") == "[]") fail("no result dialog");
        // The first win asks for a rating once the result is revealed; this player declines.
        if (Field(game.State(), "dialogs").find("RateMePopup") != std::string::npos) {
            game.Send("tap RateMePopup/buttonNo");
            game.Send("wait 0.8");
        }
        game.Send("tap buttonStats");
        game.Send("wait 1.5");
        std::string last = Field(game.State(), "screen");
        if (last.find("Statist") == std::string::npos && last.find("Stats") == std::string::npos &&
            last.find("Records") == std::string::npos)
            fail("no statistics screen: " + last);
        double peak = 0;
        if (!game.Finish(peak)) fail("the game did not end cleanly");
        run.peakMb = peak;
        std::ofstream(std::string(folder) + "/script.txt") << game.transcript;
    }
    std::ifstream in(frames);
    for (long frame; in >> frame;) {
        double ms = 0;
        in >> ms;
        run.frameMs.push_back(ms);
    }
    // KORVEL_PLAYTHROUGH_KEEP=1 keeps the folder (script, frame times, the game's errors).
    if (std::getenv("KORVEL_PLAYTHROUGH_KEEP")) {
        std::fprintf(stderr, "playthrough kept in %s\n", folder);
    } else {
        std::string clean = std::string("rm -rf '") + folder + "'";
        if (std::system(clean.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", folder);
    }
    run.ok = run.failure.empty() && !run.frameMs.empty();
    return run;
}

void Playthrough(benchmark::State& state) {
    std::vector<double> all;
    double slowest = 0, peak = 0, frames = 0;
    int failed = 0;
    for (auto _ : state) {
        Run run = PlayThrough();
        if (!run.ok) {
            ++failed;
            state.SetLabel(run.failure);
        }
        for (double ms : run.frameMs)
            slowest = std::max(slowest, ms);
        all.insert(all.end(), run.frameMs.begin(), run.frameMs.end());
        peak = std::max(peak, run.peakMb);
        frames = double(run.frameMs.size());
        double sum = 0;
        for (double ms : run.frameMs)
            sum += ms;
        state.SetIterationTime(sum / 1000.0);
    }
    std::sort(all.begin(), all.end());
    double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, size_t(double(all.size()) * 0.99))];
    state.counters["slowest_ms"] = slowest;
    state.counters["p99_ms"] = p99;
    state.counters["peak_rss_MB"] = peak;
    state.counters["frames"] = frames;
    state.counters["failed"] = failed;
}
BENCHMARK(Playthrough)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace korvel
