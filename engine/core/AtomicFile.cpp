/*
 * Replaces a whole file by writing a uniquely named neighbour, flushing it and renaming it over
 * the target, so that no reader meets a partial file. Both public writers run the same steps in
 * WriteWithMode and differ only in the permission bits. The low-level helpers report failure
 * through errno, which is why it is saved before cleanup calls that could change it. Reading and
 * moving a file aside are independent of that path and share only the small folder and error
 * helpers.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The result is false on every path, so a caller can set the reason and leave in one statement;
// error may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::nullopt_t Nothing(std::string* error, std::string message) {
    Fail(error, std::move(message));
    return std::nullopt;
}

std::string Describe(const fs::path& path, const char* step, int code) {
    return path.string() + ": " + step + ": " + std::strerror(code);
}

// A bare name such as "save.dat" has an empty parent, which cannot be opened or listed, so it
// becomes the current folder.
fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// A single write may take fewer bytes than asked, so the view shrinks by what was accepted until
// it is empty. Empty contents succeed without a write.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        // A signal arrived before any byte was written; the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry list is on the disk too.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The process id separates processes and the counter separates calls and threads within one, as in
// "save.dat.tmp-412-0". The name must keep the id straight after the prefix and a '-' after it,
// because IsDeadProcess parses exactly that. Sharing the target's folder matters too: rename
// cannot cross file systems.
fs::path TemporaryPath(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    const std::string name = AtomicFile::TemporaryPrefix(path) + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    return FolderOf(path) / name;
}

// The text must be the tail of a null-terminated string, since the character after the digits is
// read even when they run to the end. Our own id counts as alive: another thread may be writing
// that file right now.
bool IsDeadProcess(std::string_view pidText) {
    int pid = 0;
    const auto result = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (result.ec != std::errc() || *result.ptr != '-' || pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only checks the process. A failure other than ESRCH, such as
    // EPERM for another user's process, means it still exists.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Temporary files of writers killed mid-write would otherwise pile up next to the target.
void RemoveLeftovers(const fs::path& path) {
    const std::string prefix = AtomicFile::TemporaryPrefix(path);
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(FolderOf(path), code)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && IsDeadProcess(std::string_view(name).substr(prefix.size())))
            fs::remove(entry.path(), code);
    }
}

// Writes and flushes the temporary file; errno tells why on failure.
const char* WriteTemporary(const fs::path& temporary, std::string_view contents, mode_t mode) {
    // O_EXCL refuses a name that already exists, so the file is new and gets the requested mode,
    // less the umask.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return "create";
    // The flush has to come before the rename; otherwise a power loss could leave the new name
    // pointing at data that never reached the disk.
    const char* failed = !WriteAll(fd, contents) ? "write" : ::fsync(fd) != 0 ? "flush" : nullptr;
    const int saved = errno;
    if (::close(fd) != 0 && !failed) return "close";
    errno = saved;
    return failed;
}

bool WriteWithMode(const fs::path& path, std::string_view contents, std::string* error, mode_t mode) {
    std::error_code code;
    fs::create_directories(FolderOf(path), code);
    if (code) return Fail(error, path.string() + ": cannot create its folder: " + code.message());
    RemoveLeftovers(path);
    const fs::path temporary = TemporaryPath(path);
    const char* failed = WriteTemporary(temporary, contents, mode);
    if (!failed && ::rename(temporary.c_str(), path.c_str()) != 0) failed = "rename";
    if (failed) {
        // unlink may overwrite errno, and the message needs the code of the step that failed.
        const int saved = errno;
        ::unlink(temporary.c_str());
        return Fail(error, Describe(path, failed, saved));
    }
    // The target has already been replaced here, so a failed folder flush is logged and the write
    // still counts as done.
    if (!SyncFolder(FolderOf(path)))
        Log::Warning(Describe(path, "flush of the folder after the rename", errno));
    return true;
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp-";
}

bool AtomicFile::Write(const fs::path& path, std::string_view contents, std::string* error) {
    return WriteWithMode(path, contents, error, 0644);
}

bool AtomicFile::WritePrivate(const fs::path& path, std::string_view contents, std::string* error) {
    return WriteWithMode(path, contents, error, 0600);
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Nothing(error, Describe(path, "open", errno));
    std::string contents;
    struct stat info {};
    // The size is only a hint for the allocation. The loop reads to the end of the file, so one
    // that reports 0 or grows meanwhile is still read on.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            const int saved = errno;
            ::close(fd);
            if (count < 0) return Nothing(error, Describe(path, "read", saved));
            return contents;
        }
        contents.append(buffer, static_cast<size_t>(count));
    }
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path, std::string* error) {
    const fs::path folder = FolderOf(path);
    const std::string base =
        path.filename().string() + ".damaged-" + Clock::UtcNow().ToString("yyyyMMdd-HHmmss");
    fs::path target = folder / base;
    std::error_code code;
    // Tries the plain name, then "-2" up to "-1000"; the check after the loop tells whether the
    // last candidate was free.
    for (int n = 2; fs::exists(target, code) && n <= 1000; ++n)
        target = folder / (base + "-" + std::to_string(n));
    if (fs::exists(target, code)) return Nothing(error, path.string() + ": no free name to move it aside");
    if (::rename(path.c_str(), target.c_str()) != 0)
        return Nothing(error, Describe(path, "move aside", errno));
    SyncFolder(folder);
    return target;
}

}  // namespace engine
