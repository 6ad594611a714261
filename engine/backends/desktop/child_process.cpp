/*
 * Runs helper programs through posix_spawnp, either collecting what they print or letting them go
 * on their own. Both ways build a list of file actions that redirects the child's standard
 * streams, then share spawn to start it and wait_for to reap it. run_and_capture blocks its caller
 * until the child closes its output and ends, while run_detached leaves the waiting to a thread.
 * On platforms without these calls, stubs report that nothing was started or found.
 */
#include "engine/backends/desktop/child_process.hpp"

#if defined(__unix__) || defined(__APPLE__)

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

// Dialog tools print one path or number; this is far more than enough.
constexpr std::size_t output_limit = 1024 * 1024;

// Ties the file action list to a scope, so early returns destroy it too. Copying is off because
// two owners would destroy the same list.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

bool spawn(const std::vector<std::string>& argv, SpawnActions& actions, pid_t& pid) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers refer to the strings in argv, which must stay alive and unchanged until the
    // spawn call returns. The cast is needed because the call takes non-const pointers.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ) == 0;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child is still running, so only other errors
        // give up.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildResult run_and_capture(const std::vector<std::string>& argv) {
    ChildResult result;
    int pipe_fds[2];
    // Close-on-exec from the start, so a program started by another thread
    // meanwhile never inherits the pipe (the child gets its end via dup2).
#if defined(__linux__)
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return result;
#else
    if (::pipe(pipe_fds) != 0) return result;
    ::fcntl(pipe_fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipe_fds[1], F_SETFD, FD_CLOEXEC);
#endif

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), pipe_fds[1], STDOUT_FILENO);
    // The tools chatter on their error output (toolkit warnings); keep the
    // game's console readable.
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    // The parent's copy of the write end has to be closed after this; while it stays open, the
    // read loop below would never see the end of the output.
    const bool started = spawn(argv, actions, pid);
    ::close(pipe_fds[1]);
    if (!started) {
        ::close(pipe_fds[0]);
        return result;
    }
    result.started = true;

    // The limit is tested before a chunk is added, so the kept output can exceed it by up to 4095
    // bytes.
    char chunk[4096];
    while (true) {
        const ssize_t n = ::read(pipe_fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Keep draining past the limit so the child never blocks on a full pipe.
        if (result.output.size() < output_limit) result.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    // Wait only after the pipe is drained; a child blocked on a full pipe would never exit.
    result.exit_code = wait_for(pid);
    return result;
}

bool run_detached(const std::vector<std::string>& argv) {
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (!spawn(argv, actions, pid)) return false;
    // Without a wait the ended child would stay behind as a zombie process.
    std::thread([pid] { wait_for(pid); }).detach();
    return true;
}

bool program_on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string_view::npos) return false;
    std::string_view dirs(path);
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry means the current directory: "/usr/bin::/bin" is searched as
        // /usr/bin, then ".", then /bin.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + std::string(name);
        struct stat info {};
        // Directories usually carry execute permission as well, so the regular file test is needed
        // to rule them out.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

}  // namespace engine

#else  // No helper programs on this platform; callers use their fallbacks.

namespace engine {
// The default result has started set to false, which ask_tool treats as a tool that failed.
ChildResult run_and_capture(const std::vector<std::string>&) { return {}; }
bool run_detached(const std::vector<std::string>&) { return false; }
bool program_on_path(std::string_view) { return false; }
}  // namespace engine

#endif
