// The mode of the files the game writes (the store, the share picture, screenshots).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Sets the umask for its lifetime.
struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

}  // namespace

// A new file takes 0666 masked by the process umask, as any created file does; a file
// replaced keeps the mode it had.
TEST(FileModes, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode) {
    Harness h;
    struct Writer {
        const char* name;
        std::function<bool(const std::string& path)> write;
    } writers[] = {
        {"store", [](const std::string& path) {
             KeyValueStore::getInstance()->openFile(path);
             KeyValueStore::getInstance()->setInt("MyMultiLanguageID", 3);
             return KeyValueStore::getInstance()->flush();
         }},
        {"picture", [](const std::string& path) {
             Image img;
             img.reset(4, 3);
             return img.savePng(path);
         }},
    };
    struct Case {
        mode_t umask;
        mode_t before;  // 0: no file yet
        mode_t after;
    } cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {0, 0, 0666}, {027, 0, 0640},
        {077, 0644, 0644}, {022, 0600, 0600}, {022, 0640, 0640}, {0, 0604, 0604},
    };
    for (const Writer& w : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + " umask " + std::to_string(c.umask) + " before " +
                         std::to_string(c.before));
            const std::string path = h.writableFolder() + "/" + w.name + ".out";
            fs::remove(path);
            if (c.before) {
                ASSERT_TRUE(w.write(path));  // an earlier save, then its mode changed
                ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
            }
            {
                Umask mask(c.umask);
                ASSERT_TRUE(w.write(path));
            }
            EXPECT_EQ(modeOf(path), c.after);
        }
    }
    KeyValueStore::getInstance()->reset();
}

// A link planted under the target's name is replaced, not followed: its mode says nothing.
TEST(FileModes, ALinkInThePlaceOfTheTargetIsReplacedLikeANewFile) {
    Harness h;
    const std::string victim = h.writableFolder() + "/victim", path = h.writableFolder() + "/out";
    std::ofstream(victim) << "keep";
    ASSERT_EQ(::chmod(victim.c_str(), 0777), 0);
    fs::create_symlink(victim, path);
    Umask mask(022);
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.commit());
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(modeOf(path), mode_t(0644));
    EXPECT_EQ(modeOf(victim), mode_t(0777));
}
