/*
 * Writes new content beside the target and swaps it in with one rename. The order is open(),
 * writing through fd() or stream(), then commit(); an object dropped before that removes its temp
 * file. The open descriptor is held by either fd_ or stream_, never both, so it is closed once.
 * removeStale() recognises leftovers by the name pattern that open() uses.
 */
#include "engine/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace ve {

namespace {
constexpr const char* kTempInfix = ".tmp.";
constexpr std::size_t kRandomChars = 6;  // mkstemp's XXXXXX

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "save.dat" the prefix "save.dat.tmp." has 13 characters, so a match has 19:
// "save.dat.tmp.aB3xY9" fits, "save.dat.tmp.old" does not.
bool isTempOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomChars || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(entry[i]);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Reports no failure, because the rename has already taken effect by the time this runs.
void syncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}
}  // namespace

std::string AtomicFile::folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (!committed_) discard();
}

bool AtomicFile::open() {
    if (fd_ >= 0 || stream_) return true;
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 pick(std::random_device{}() ^ uint64_t(::getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target_ + kTempInfix;
        for (std::size_t i = 0; i < kRandomChars; ++i) name += kChars[pick() % (sizeof kChars - 1)];
        // O_CREAT | O_EXCL under a fresh name: never an existing file, never through a link.
        // Mode 0666 as for any new file: the process umask (or the folder's default ACL) masks it.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a taken name is worth another try; an error such as a missing folder is
            // returned at once.
            if (errno == EEXIST) continue;
            return false;
        }
        // A file replaced keeps its mode.
        struct stat old;
        // lstat looks at a link itself, so a linked target passes no mode on. fchmod is not masked
        // by the umask, so the old mode arrives unchanged.
        if (::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
        fd_ = fd;
        temp_ = name;
        return true;
    }
    errno = EEXIST;
    return false;
}

FILE* AtomicFile::stream() {
    if (stream_) return stream_;
    if (fd_ < 0) return nullptr;
    stream_ = ::fdopen(fd_, "wb");
    // fclose will now close the descriptor. If fdopen fails, fd_ keeps it for commit() or
    // discard() to close.
    if (stream_) fd_ = -1;
    return stream_;
}

bool AtomicFile::commit() {
    if (temp_.empty()) {
        errno = EBADF;
        return false;
    }
    bool ok = true;
    int err = 0;
    // Keeps the errno of the first failure, since closing still runs after one and may fail too.
    auto fail = [&] {
        if (ok) err = errno;
        ok = false;
    };
    if (stream_) {
        // stdio's buffer must reach the kernel before fsync can put it on disk.
        if (std::fflush(stream_) != 0 || std::ferror(stream_)) fail();
        if (ok && ::fsync(::fileno(stream_)) != 0) fail();
        if (std::fclose(stream_) != 0) fail();
        stream_ = nullptr;
    } else if (fd_ >= 0) {
        if (::fsync(fd_) != 0) fail();
        if (::close(fd_) != 0) fail();
        fd_ = -1;
    }
    // Renaming after the sync and close keeps the old target in place until the new content is
    // complete.
    if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) fail();
    if (!ok) {
        discard();
        errno = err;
        return false;
    }
    committed_ = true;
    syncFolder(folderOf(target_));
    return true;
}

// Restores errno at the end, since the cleanup calls may change it.
void AtomicFile::discard() {
    int err = errno;
    if (stream_) std::fclose(stream_);
    if (fd_ >= 0) ::close(fd_);
    stream_ = nullptr;
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    errno = err;
}

// Names are gathered first so the folder is not changed while readdir walks it. A temp file still
// being written matches too, so call this while no writer for the target is open.
void AtomicFile::removeStale(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = baseName(target) + kTempInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir))
        if (isTempOf(e->d_name, prefix)) stale.push_back(e->d_name);
    // unlinkat removes a planted link itself, never what it points to.
    for (const auto& name : stale) ::unlinkat(::dirfd(dir), name.c_str(), 0);
    ::closedir(dir);
}

}  // namespace ve
