#pragma once
// A file that replaces its target whole or not at all: written into a temp file
// made beside the target under a fresh name ("<target>.tmp.XXXXXX", created
// exclusively, so a link planted there is never followed), synced, renamed over
// the target, and the folder synced so the rename itself survives a power cut.
// A new file gets mode 0666 masked by the process umask, as any created file does;
// a file replaced keeps its mode.
#include <cstdio>
#include <string>

namespace ve {

class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    // Removes the temp file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temp file; false with errno set.
    bool open();
    // The temp file's descriptor (owned here), or -1.
    int fd() const { return fd_; }
    // A stdio stream on the temp file; it takes over the descriptor.
    FILE* stream();
    // Flush, fsync, close, rename over the target, fsync the folder. False with errno
    // set when any step before the rename fails; the temp file is then removed.
    bool commit();

    const std::string& target() const { return target_; }
    const std::string& tempPath() const { return temp_; }

    // Temp files of this target left by a process killed mid-write.
    static void removeStale(const std::string& target);
    static std::string folderOf(const std::string& path);

private:
    void discard();

    std::string target_, temp_;
    int fd_ = -1;
    FILE* stream_ = nullptr;
    bool committed_ = false;
};

}  // namespace ve
