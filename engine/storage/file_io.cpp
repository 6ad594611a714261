/*
 * Replaces whole files so that a reader finds either the old contents or the new, and gives small
 * helpers to read, test, delete and rename files. A write goes to a temporary file beside the
 * target, which is renamed over it only once every byte is written and flushed; a failure before
 * that leaves the target untouched. Where POSIX calls are available the temporary name is unique
 * and the data is synced to disk; elsewhere one fixed name and a stream flush are used. Failures
 * come back as return values, with an optional message from the writers.
 */
#include "engine/storage/file_io.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define BW_POSIX_FILES 1
#else
#include <fstream>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temp_suffix = ".tmp";
// Files the game writes are readable by others, as they were before the
// temp files got unique names (mkstemp alone makes them private).
constexpr unsigned written_file_mode = 0644;

void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// Matches both temporary name forms: the bare suffix, and the suffix plus a dash and six
// characters. For "save.dat" the prefix has 12 characters, so "save.dat.tmp" and
// "save.dat.tmp-a1B2c3" (19) match, while "save.dat.tmp-a1" does not.
std::vector<std::string> temp_files_for(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + std::string(temp_suffix);
    const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error midway ends the walk with
    // the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == prefix || (name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + "-") == 0))
            found.push_back((p.parent_path() / name).string());
    }
    // Directory order is unspecified, so sorting keeps the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

#if BW_POSIX_FILES

namespace {

// One write may take only part of the data, so the loop drops what was accepted and goes on with
// the rest. An interrupted call is simply retried.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename durable: without this a power cut right after the rename
// can bring the old directory entry back on some file systems.
void sync_parent_folder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened by now, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) {
        set_error(error, "no file name");
        return false;
    }
    // mkostemp creates the file with O_EXCL, so a link or file someone left
    // under the name is never opened; O_NOFOLLOW says the same in so many
    // words.
    std::string temp = path + std::string(temp_suffix) + "-XXXXXX";
    // The call fills in the X characters in place, so temp then holds the real name that the
    // rename and unlink need.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        set_error(error, std::string("cannot create a temporary file: ") + std::strerror(errno));
        return false;
    }
    const char* failed = nullptr;
    // fchmod sets the mode exactly, without the umask narrowing it.
    if (::fchmod(fd, written_file_mode) != 0) failed = "cannot set the file mode";
    else if (!write_all(fd, bytes)) failed = "cannot write";
    else if (::fsync(fd) != 0) failed = "cannot flush to the disk";
    // Saved before close can overwrite errno; close runs in either case, but an earlier failure
    // keeps its own message.
    int err = errno;
    if (::close(fd) != 0 && !failed) {
        failed = "cannot close";
        err = errno;
    }
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) {
        failed = "cannot rename the temporary file into place";
        err = errno;
    }
    if (failed) {
        set_error(error, std::string(failed) + ": " + std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    sync_parent_folder(path);
    return true;
}

#else  // Platforms without POSIX files: flush through the C++ library.

bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) {
        set_error(error, "no file name");
        return false;
    }
    const std::string temp = path + std::string(temp_suffix);
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            set_error(error, "cannot write");
            return false;
        }
    }
    if (!rename_file(temp, path)) {
        std::error_code ec;
        fs::remove(temp, ec);
        set_error(error, "cannot rename the temporary file into place");
        return false;
    }
    return true;
}

#endif

// Returns at most max_bytes: a longer file is cut there without an error. With a limit of 100000
// the reads ask for 65536 and then 34464 bytes.
std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) {
    if (!file_exists(path)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;

    std::string bytes;
    char chunk[64 * 1024];
    bool failed = false;
    while (bytes.size() < max_bytes) {
        const std::size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
        const std::size_t got = std::fread(chunk, 1, want, file);
        bytes.append(chunk, got);
        // A short read means end of file or an error; only ferror tells them apart, and an error
        // discards what was read.
        if (got < want) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Looks at the name itself, so a symbolic link is removed and not its target. A missing file
// counts as success; a directory is refused.
bool delete_file(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (ec || fs::is_directory(status)) return false;
    fs::remove(path, ec);
    return !ec;
}

bool rename_file(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace engine
