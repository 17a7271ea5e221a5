// Every picture, particle file and sound the game names by a fixed string is in
// the asset folder or its manifest (names built from patterns are checked by the
// screens' own tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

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

}  // namespace
