// The crash test: the game binary changes options and completes levels
// (saving after each, and building the first-start progress on a fresh
// save folder) while it is killed with SIGKILL at random moments. After
// every kill the progress on disk must be a state the game really saved:
// sealed, never set aside as damaged, no worse than before the kill, and
// with the first level of every world open. Settings and costume files, where present, must be whole.
//
// The environment variable BW_CRASH_KILLS sets the number of kills (the
// suite's default comes from the build); long runs are in the README's
// developer section.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/file_io.hpp"
#include "engine/storage/ini_file.hpp"
#include "engine/storage/protected_store.hpp"
#include "game/scene/level_fixture.hpp"
#include "support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The build sets the default: fewer in the much slower sanitizer build.
constexpr int kDefaultKills = BW_CRASH_KILLS;
constexpr int kLevels = 6;                  // a01 .. a06: walk right to the door
constexpr int kFramesPerLevel = 420;
constexpr int kFreshEvery = 5;              // every fifth run starts with an empty save folder

const char* const kFirstLevels[] = {"a01.alv", "b01.blv", "c01.clv", "d01.dlv"};

int kills_wanted() {
    const char* v = std::getenv("BW_CRASH_KILLS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : kDefaultKills;
}

// A level that is won by walking right: a floor, the start and the door
// eight cells apart, boundary blocks wider than the camera.
std::string walk_right_level(const std::string& id) {
    std::vector<std::string> rows(12, std::string(16, '.'));
    rows[0][0] = rows[0][15] = rows[11][0] = rows[11][15] = 'B';
    rows[5][2] = 'S';
    rows[5][10] = 'D';
    rows[6] = std::string(16, '#');
    return testing_support::level_text(id, rows, "", 1);
}

// Turns sound and music over in the options menu (each run writes
// options.ini), then opens each level not yet completed through the L
// key's file dialog, presses play and walks to the door. The presses are
// where the title screen and the options menu draw their buttons.
std::string script_for(const std::map<std::string, double>& progress) {
    std::string s;
    const auto press = [&](int frame, int x, int y) {
        s += std::to_string(frame) + " pointer_down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n" +
             std::to_string(frame + 1) + " pointer_up 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    press(60, 247, 167);   // options
    press(100, 131, 157);  // sound
    press(110, 187, 157);  // music
    press(130, 299, 19);   // back to the title screen
    int f = 160;
    for (int n = 1; n <= kLevels; ++n) {
        const std::string id = "a0" + std::to_string(n) + ".alv";
        auto it = progress.find(id);
        if (it != progress.end() && it->second >= 3) continue;
        const auto at = [&](int d) { return std::to_string(f + d) + " "; };
        s += at(0) + "answer_file " + id + "\n" + at(0) + "key_down 76\n" + at(1) + "key_up 76\n";
        s += at(180) + "pointer_down 0 180 20\n" + at(181) + "pointer_up 0 180 20\n";
        s += at(190) + "key_down 39\n" + at(400) + "key_up 39\n";
        f += kFramesPerLevel;
    }
    return s;
}

// Level states by how good they are: nothing, unlocked, bronze, silver, gold.
int rank(double state) {
    if (state == 2) return 1;
    if (state >= 3 && state <= 5) return 5 - static_cast<int>(state) + 2;
    return 0;
}

struct Reading {
    bool present = false;
    std::map<std::string, double> map;
    std::string problem;
};

Reading read_progress(const std::string& save_dir) {
    Reading r;
    for (const auto& e : fs::directory_iterator(save_dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            r.problem = "a damaged copy was set aside: " + e.path().string();
    engine::ProtectedStore store(save_dir + "/productionsave.kiv");
    if (!store.exists()) return r;
    const engine::StoreResult s = store.load();
    if (s.outcome == engine::StoreLoad::no_file) {
        r.problem = "the progress file is there but no copy of it reads";
        return r;
    }
    r.present = true;
    r.map = s.values;
    for (const char* id : kFirstLevels)
        if (rank(r.map.count(id) ? r.map.at(id) : 0) < 1) r.problem = std::string(id) + " is not open";
    return r;
}

// A settings file is either absent or whole: every key the game writes is
// there (a torn write would lose the last ones).
std::string whole_ini(const std::string& path, const char* section, std::vector<const char*> keys) {
    if (!engine::file_exists(path)) return "";
    engine::IniFile ini = engine::IniFile::load(path);
    for (const char* k : keys)
        if (!ini.has_key(section, k)) return path + " lacks " + k;
    return "";
}

pid_t start_game(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Microseconds a run takes when nobody kills it.
double time_run(const std::vector<std::string>& args) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = start_game(args);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
}

}  // namespace

TEST(CrashTest, ProgressIsAlwaysASavedStateWithTheFirstLevelsOpen) {
    TempDir data, save, work;
    for (int n = 1; n <= kLevels; ++n) {
        const std::string id = "a0" + std::to_string(n) + ".alv";
        std::ofstream(data.file(id)) << walk_right_level(id);
    }
    std::mt19937 rng(20261223);
    std::map<std::string, double> last;  // the progress read after the last kill
    int kills = 0, runs = 0, completed_runs = 0;
    std::size_t most = 0;  // the most levels any reading held
    int options_written = 0;  // runs after which options.ini was there
    const int frames = 160 + kLevels * kFramesPerLevel;
    const auto game_args = [&](const std::string& save_dir, const std::string& script, int seed, int run_frames) {
        return std::vector<std::string>{BW_GAME_BINARY, "--headless", "--seed", std::to_string(seed), "--data",
                                        data.path, "--save-dir", save_dir, "--script", script, "--frames",
                                        std::to_string(run_frames)};
    };
    // Kills are spread over a whole run, and over the first start on a fresh
    // save folder, timed in this build (a sanitizer build is much slower).
    TempDir scratch;
    const std::string full = work.file("full.txt");
    std::ofstream(full) << script_for({});
    const double first_start_us = time_run(game_args(scratch.path, full, 0, 1));
    fs::remove_all(scratch.path);
    fs::create_directory(scratch.path);
    const double run_us = time_run(game_args(scratch.path, full, 0, frames));
    const int wanted = kills_wanted();
    while (kills < wanted) {
        ++runs;
        if (runs % kFreshEvery == 1) {
            // A new player: the first start builds the progress from nothing.
            fs::remove_all(save.path);
            fs::create_directory(save.path);
            last.clear();
        }
        const std::string script = work.file("run.txt");
        std::ofstream(script) << script_for(last);
        const pid_t pid = start_game(game_args(save.path, script, runs, frames));
        ASSERT_GT(pid, 0);
        const double limit = runs % kFreshEvery == 1 ? 1.2 * first_start_us : run_us;
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<long>(std::uniform_real_distribution<double>(0, limit)(rng))));
        const bool killed = ::kill(pid, SIGKILL) == 0;
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (killed && WIFSIGNALED(status)) ++kills;
        else ++completed_runs;

        const Reading now = read_progress(save.path);
        ASSERT_EQ(now.problem, "") << "after run " << runs;
        for (const auto& [id, was] : last) {
            const double is = now.map.count(id) ? now.map.at(id) : 0;
            ASSERT_GE(rank(is), rank(was)) << id << " got worse after run " << runs;
        }
        if (now.present) last = now.map;
        most = std::max(most, last.size());
        ASSERT_EQ(whole_ini(save.file("options.ini"), "Options", {"sound", "music", "controls", "particles"}), "");
        options_written += engine::file_exists(save.file("options.ini"));
        ASSERT_EQ(whole_ini(save.file("ctm.ini"), "c", {"t", "m", "b"}), "");
    }
    // The kills must not all have missed the saves: some runs got far
    // enough to complete levels.
    std::printf("crash test: %d runs, %d kills, %d ended on their own\n", runs, kills, completed_runs);
    EXPECT_GT(most, 6u) << runs << " runs, " << completed_runs << " ended on their own";
    EXPECT_GT(options_written, 0) << "no run got as far as changing an option";
}
