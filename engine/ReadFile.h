#pragma once
// Reading a small file whole: the store, particle files, the player's scripts.
#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace ve {

enum class ReadResult {
    Ok,
    Failed,      // could not be opened or read; errno says why
    NotRegular,  // a folder, a pipe or a device: refused, never waited on
    Oversized,   // larger than the bound; nothing of it is kept
};

// Reads path whole into text, refusing anything beyond maxBytes (also when it grows while
// read). When st is given it receives the file's status.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text,
                         struct stat* st = nullptr);

}  // namespace ve
