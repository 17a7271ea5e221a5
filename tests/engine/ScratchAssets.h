#pragma once
// A private asset folder with its own manifest: the engine's asset folder for one test,
// removed after it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/TextureCache.h"

class ScratchAssets {
public:
    ScratchAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ve-assets-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
        EXPECT_FALSE(path_.empty()) << "no scratch asset folder";
    }
    ~ScratchAssets() {
        ve::Assets::setAssetFolder("");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;
    const std::string& path() const { return path_; }
    // The shipped manifest's lines, in order.
    static std::vector<std::string> shippedManifestLines() {
        std::ifstream in(std::filesystem::path(VE_SOURCE_ASSETS) / "manifest.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The shipped manifest without the lines that name the file.
    static std::string shippedManifestWithout(const std::string& name) {
        std::string out;
        const std::string tail = " " + name;
        for (const std::string& line : shippedManifestLines()) {
            const bool names =
                line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
            if (!names) out += line + "\n";
        }
        return out;
    }
    // Writes the manifest and sets the folder, so that the manifest is read anew.
    void writeManifest(const std::string& body) const {
        std::ofstream(path_ + "/manifest.txt") << body;
        ve::Assets::setAssetFolder(path_);
    }
    // The shipped manifest without the file, with the texture cache emptied, so that a picture
    // an earlier case loaded is looked up anew.
    void writeShippedManifestWithout(const std::string& name) const {
        const std::string body = shippedManifestWithout(name);
        ASSERT_LT(body.size(), shippedManifestWithout("").size()) << name << " is not in the manifest";
        writeManifest(body);
        ve::TextureCache::getInstance()->removeAllTextures();
    }

private:
    std::string path_;
};
