#include "engine/storage/file_io.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#define BW_POSIX_FILES 1
#else
#include <fstream>
#endif

namespace engine {

namespace fs = std::filesystem;

std::string temp_path_for(const std::string& path) { return path + ".tmp"; }

#if BW_POSIX_FILES

namespace {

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
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::string temp = temp_path_for(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_parent_folder(path);
    return true;
}

#else  // Platforms without POSIX files: flush through the C++ library.

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::string temp = temp_path_for(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    if (!rename_file(temp, path)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

#endif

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
