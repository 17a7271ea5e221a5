#pragma once
// A private asset folder with its own manifest: the engine's asset folder for one test,
// removed after it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"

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
    // Writes the manifest and sets the folder, so that the manifest is read anew.
    void writeManifest(const std::string& body) const {
        std::ofstream(path_ + "/manifest.txt") << body;
        ve::Assets::setAssetFolder(path_);
    }

private:
    std::string path_;
};
