// Every picture, particle file and sound the game names by a fixed string is in
// the asset folder or its manifest (names built from patterns are checked by the
// screens' own tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/Assets.h"
#include "engine/Harness.h"

namespace {

std::set<std::string> fixedAssetNames() {
    namespace fs = std::filesystem;
    const fs::path classes = fs::path(VE_SOURCE_ASSETS).parent_path() / "Classes";
    const std::regex literal(R"re("([^"%\\]*\.(png|plist|mp3))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string src = text.str();
        for (std::sregex_iterator it(src.begin(), src.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

TEST(Assets, EveryFixedNameTheGameUsesResolves) {
    ve::Harness h;
    const auto names = fixedAssetNames();
    ASSERT_GT(names.size(), 50u) << "the scan found too few names to mean anything";
    for (const auto& name : names)
        EXPECT_NE(ve::Assets::resolve(name), ve::Assets::Resolution::Missing) << '"' << name << '"';
}

// Each named entry of the manifest with the lines that name it. The name is the
// rest of the line after the kind and its fields (two for an image, one else).
std::map<std::string, std::vector<int>> manifestNames() {
    namespace fs = std::filesystem;
    std::ifstream in(fs::path(VE_SOURCE_ASSETS) / "manifest.txt");
    std::map<std::string, std::vector<int>> names;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] == '#') continue;
        const int fields = line.compare(at, 6, "image ") == 0 || line.compare(at, 6, "image\t") == 0 ? 3 : 2;
        for (int f = 0; f < fields && at != std::string::npos; ++f) {
            at = line.find_first_of(" \t", at);
            if (at != std::string::npos) at = line.find_first_not_of(" \t", at);
        }
        if (at == std::string::npos) continue;  // a bad line; the loader reports it
        names[line.substr(at)].push_back(lineNo);
    }
    return names;
}

// The loader keeps the last of two entries of one name, so a second one
// silently changes the first one's size.
TEST(Assets, ManifestNamesEachFileOnce) {
    const auto names = manifestNames();
    ASSERT_GT(names.size(), 500u) << "the manifest read too few names to mean anything";
    for (const auto& [name, lines] : names) {
        if (lines.size() < 2) continue;
        std::string where;
        for (int l : lines) where += " " + std::to_string(l);
        ADD_FAILURE() << '"' << name << "\" is listed on lines" << where;
    }
}

}  // namespace
