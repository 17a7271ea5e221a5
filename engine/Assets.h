#pragma once
// The asset folder with its manifest, and the writable folder.
#include <map>
#include <string>

#include "engine/Image.h"

namespace ve {

// The asset folder plus its manifest ("manifest.txt"), and the writable folder.
namespace Assets {
enum class Kind { Image, Particle, Sound };
struct Entry {
    Kind kind = Kind::Image;
    int width = 0, height = 0;  // images
    double duration = -1;       // particles: seconds, -1 endless; sounds: length, -1 unknown
};
enum class Resolution { File, Placeholder, Missing };
// Defaults to the source tree's assets; reads "manifest.txt" there.
void setAssetFolder(const std::string& dir);  // reads its manifest
const std::string& assetFolder();
void setWritableFolder(const std::string& dir);
// Made on first use (a fresh temp directory) unless one was set.
const std::string& writableFolder();
// Path in the writable folder; empty for absolute names or ".." parts.
std::string writablePath(const std::string& name);
// Test hooks: extra manifest entries.
void addEntry(const std::string& name, const Entry& e);
void clearExtraEntries();
const Entry* find(const std::string& name);
Resolution resolve(const std::string& name);
// Path in the asset folder; empty for absolute names or ".." parts.
std::string fullPath(const std::string& name);
// The deterministic stand-in for a manifest image.
Image placeholderImage(const std::string& name, int w, int h);
const std::map<std::string, Entry>& entries();
}  // namespace Assets

}  // namespace ve
