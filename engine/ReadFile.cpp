#include "engine/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ve {

namespace {
// Closes the descriptor on every way out, keeping the errno that tells why a read failed.
struct OpenFile {
    int fd;
    ~OpenFile() {
        const int err = errno;
        ::close(fd);
        errno = err;
    }
};
}  // namespace

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text, struct stat* st) {
    text.clear();
    // Non-blocking, so a pipe planted under the name cannot stall; a regular file reads as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadResult::Failed;
    OpenFile file{fd};
    struct stat own;
    struct stat& s = st ? *st : own;
    if (::fstat(fd, &s) != 0) return ReadResult::Failed;
    if (!S_ISREG(s.st_mode)) return ReadResult::NotRegular;
    if (s.st_size > off_t(maxBytes)) return ReadResult::Oversized;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return ReadResult::Ok;
        // The file may grow while it is read.
        if (n < 0 || text.size() + std::size_t(n) > maxBytes) {
            text.clear();
            return n < 0 ? ReadResult::Failed : ReadResult::Oversized;
        }
        text.append(buf, std::size_t(n));
    }
}

}  // namespace ve
