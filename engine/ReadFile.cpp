#include "engine/ReadFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ve {

ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text, struct stat* st) {
    text.clear();
    // Non-blocking, so a pipe planted under the name cannot stall; a regular file reads as usual.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadResult::Failed;
    struct stat own;
    struct stat& s = st ? *st : own;
    if (::fstat(fd, &s) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return ReadResult::Failed;
    }
    if (!S_ISREG(s.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    if (s.st_size > off_t(maxBytes)) {
        ::close(fd);
        return ReadResult::Oversized;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            text.clear();
            errno = err;
            return ReadResult::Failed;
        }
        if (n == 0) break;
        if (text.size() + std::size_t(n) > maxBytes) {
            ::close(fd);
            text.clear();
            return ReadResult::Oversized;
        }
        text.append(buf, std::size_t(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

}  // namespace ve
