#pragma once
// The game's asset manifest without some names, as the engine's asset folder for one
// test: those pictures, particle files or sounds are missing, everything else is there.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/ScratchAssets.h"
#include "engine/Assets.h"
#include "engine/TextureCache.h"

class MissingAssets {
public:
    explicit MissingAssets(std::set<std::string> names) : names_(std::move(names)) {
        std::ostringstream kept;
        std::size_t dropped = 0;
        for (const std::string& line : manifestLines()) {
            if (named(line)) {
                ++dropped;
                continue;
            }
            kept << line << '\n';
        }
        EXPECT_EQ(dropped, names_.size()) << "every name is in the manifest once";
        folder_.writeManifest(kept.str());
        ve::TextureCache::getInstance()->removeAllTextures();
    }
    ~MissingAssets() {
        ve::Assets::setAssetFolder("");
        ve::TextureCache::getInstance()->removeAllTextures();
    }
    MissingAssets(const MissingAssets&) = delete;
    MissingAssets& operator=(const MissingAssets&) = delete;

    // The lines of the manifest now in use, in order.
    static std::vector<std::string> manifestLines() {
        std::ifstream in(ve::Assets::assetFolder() + "/manifest.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    // The manifest names an entry by the rest of its line after the fields.
    bool named(const std::string& line) const {
        for (const std::string& n : names_)
            if (line.size() > n.size() && line.compare(line.size() - n.size(), n.size(), n) == 0 &&
                (line[line.size() - n.size() - 1] == ' ' || line[line.size() - n.size() - 1] == '\t'))
                return true;
        return false;
    }
    std::set<std::string> names_;
    ScratchAssets folder_;  // removed after the textures are dropped
};
