/*
 * Exercises the key-value store against real files in a temporary folder: the round trip of
 * values, the log of writes, reads during writes from another thread, and what happens to files
 * that cannot be used. Most tests follow one path: set values or plant a file, flush if needed,
 * open the file again, then compare the values, the captured log lines and the names left in the
 * folder. The store is a singleton, so the fixture resets it around each test and points it at a
 * fresh folder. The last test forks children and kills them in the middle of their flushes.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Record.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison. Binary mode keeps every byte as it is.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Replaces any earlier content. The stream closes on return, so the store opened next sees the
// whole text.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class StoreTest : public ::testing::Test {
protected:
    // The order matters: the reset drops what an earlier test left in the singleton, the new path
    // is opened, and only then is the log cleared, so a test sees no lines from the setup.
    void SetUp() override {
        Records::setKept(true);
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/ve_store_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = dir_ / KeyValueStore::kFileName;
        store()->reset();
        store()->openFile(file_.string());
        Log::clearCaptured();
    }
    void TearDown() override {
        store()->reset();
        fs::remove_all(dir_);
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // The one log line of a store file set aside: why it could not be used.
    std::string setAsideLine(const std::string& why) const {
        return "KeyValueStore: file " + file_.string() + " " + why + "; set aside as " + file_.string() +
               ".corrupt; starting empty";
    }
    fs::path dir_, file_;
};

TEST_F(StoreTest, EveryTypeSurvivesAFlushAndReopen) {
    // Key and value hold the characters the file format itself uses, such as '=', the backslash,
    // spaces and line breaks, so they survive only if they are escaped on the way out and back.
    const std::string awkwardKey = "a=b\\c\nd e";
    const std::string awkwardValue = "line1\nline2\r\\n = \"quoted\" \xc3\xa9";
    store()->setBool("IsLocalAppLanguage", true);
    store()->setBool("off", false);
    store()->setInt("MyMultiLanguageID", 7);
    store()->setInt("min", INT32_MIN);
    store()->setInt("max", INT32_MAX);
    store()->setFloat("pi", 3.14159274f);
    store()->setFloat("tiny", 1e-40f);  // subnormal
    store()->setFloat("neg", -0.1f);
    store()->setString("empty", "");
    store()->setString(awkwardKey, awkwardValue);
    store()->setString("", "empty key");
    ASSERT_TRUE(store()->flush());

    // Drops the values in memory, so that everything read below has come from the file.
    store()->reset();
    store()->openFile(file_.string());
    EXPECT_TRUE(store()->getBool("IsLocalAppLanguage"));
    // The default is the opposite of the stored value: a lost key would give true here. The "x"
    // default for the empty string below serves the same end.
    EXPECT_FALSE(store()->getBool("off", true));
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 7);
    EXPECT_EQ(store()->getInt("min"), INT32_MIN);
    EXPECT_EQ(store()->getInt("max"), INT32_MAX);
    EXPECT_EQ(store()->getFloat("pi"), 3.14159274f);
    EXPECT_EQ(store()->getFloat("tiny"), 1e-40f);
    EXPECT_EQ(store()->getFloat("neg"), -0.1f);
    EXPECT_EQ(store()->getString("empty", "x"), "");
    EXPECT_EQ(store()->getString(awkwardKey), awkwardValue);
    EXPECT_EQ(store()->getString(""), "empty key");
    EXPECT_TRUE(Log::captured().empty());

    // The file stays one entry a line.
    std::string text = readFile(file_);
    // Eleven entries plus the header and the end line. An unescaped line break in the awkward key
    // or value would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11 + 2);
    EXPECT_NE(text.find("int MyMultiLanguageID=7\n"), std::string::npos);
}

TEST_F(StoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    store()->setInt("n", 5);
    store()->setString("s", "1");
    EXPECT_FALSE(store()->getBool("nope"));
    EXPECT_EQ(store()->getInt("nope"), 0);
    EXPECT_EQ(store()->getFloat("nope"), 0.f);
    EXPECT_EQ(store()->getString("nope"), "");
    EXPECT_EQ(store()->getInt("nope", 9), 9);
    EXPECT_EQ(store()->getFloat("n"), 0.f);
    EXPECT_EQ(store()->getString("n"), "");
    EXPECT_FALSE(store()->getBool("n"));
    // The text "1" is not converted to a number: a key of another type counts as missing, and the
    // caller's default comes back.
    EXPECT_EQ(store()->getInt("s", -1), -1);
}

TEST_F(StoreTest, LogHoldsWritesAndFlushesButNotSeeds) {
    // A seed can be read like any value but leaves no log entry, so the first entry below is the
    // later setInt with "2".
    store()->seedInt("RemainingMiniGameToPlay_3", 1);
    EXPECT_EQ(store()->getInt("RemainingMiniGameToPlay_3"), 1);
    store()->setInt("RemainingMiniGameToPlay_3", 2);
    store()->flush();
    auto log = store()->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].op, KeyValueStore::LogEntry::Set);
    EXPECT_EQ(log[0].type, KeyValueStore::Type::Int);
    EXPECT_EQ(log[0].key, "RemainingMiniGameToPlay_3");
    EXPECT_EQ(log[0].value, "2");
    EXPECT_EQ(log[1].op, KeyValueStore::LogEntry::Flush);
    EXPECT_EQ(store()->flushCount(), 1u);
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(StoreTest, ShutdownFlushesOnlyUnsavedChanges) {
    store()->shutdown();
    // Nothing has changed since the file was opened, so no file appears. The count of one after
    // the second shutdown confirms that the first did not flush.
    EXPECT_FALSE(fs::exists(file_));
    store()->setBool("isAdColonyAdAvailable", true);
    store()->shutdown();
    EXPECT_EQ(store()->flushCount(), 1u);
    store()->reset();
    store()->openFile(file_.string());
    EXPECT_TRUE(store()->getBool("isAdColonyAdAvailable"));
}

TEST_F(StoreTest, HostThreadWritesWhileTheLoopReads) {
    constexpr int kLast = 2000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 1; i <= kLast; ++i) {
            store()->setInt("counter", i);
            store()->setString("text", std::to_string(i));
            // This flushes at 200, 400 and so on up to 2000, which is kLast. The last flush
            // therefore follows the last write, and the reopened file must hold the final values.
            if (i % 200 == 0) store()->flush();
        }
        done = true;
    });
    int last = 0;
    while (!done) {
        int v = store()->getInt("counter");
        // With a single writer counting upwards, a reader may miss values but must never see one
        // go back. Before the first write the default 0 is read.
        EXPECT_GE(v, last);
        last = v;
    }
    host.join();
    EXPECT_EQ(store()->getInt("counter"), kLast);
    store()->reset();
    store()->openFile(file_.string());
    EXPECT_EQ(store()->getInt("counter"), kLast);
    EXPECT_EQ(store()->getString("text"), std::to_string(kLast));
}

TEST_F(StoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    std::map<std::string, KeyValueStore::Value> good = {
        {"a", {KeyValueStore::Type::Int, "1"}},
        {"b", {KeyValueStore::Type::String, "two"}},
    };
    const std::string valid = KeyValueStore::serialize(good);
    // The garbage case passes its length of 10, since its two closing zero bytes would otherwise
    // end the text early. The other cases each break one rule of the format, for example an end
    // line that counts 2 entries where there is 1.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"truncated before the end line", valid.substr(0, valid.rfind("# end"))},
        {"truncated mid line", valid.substr(0, valid.size() - 3)},
        {"wrong count", "# velmora store 1\nint a=1\n# end 2\n"},
        {"bad int", "# velmora store 1\nint a=1x\n# end 1\n"},
        {"unknown type", "# velmora store 1\ndouble a=1\n# end 1\n"},
        {"bad escape", "# velmora store 1\nstring a=\\q\n# end 1\n"},
        {"no header", "int a=1\n# end 1\n"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the plain name for this case; with the earlier copy still there, the new one would
        // get a numbered name.
        fs::remove(file_.string() + ".corrupt");
        writeFile(file_, c.content);
        Log::clearCaptured();
        store()->openFile(file_.string());
        // From the second case on, the store still holds a = 3 from the case before, so this also
        // shows that opening a file discards the values in memory.
        EXPECT_FALSE(store()->contains("a"));
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(readFile(file_.string() + ".corrupt"), c.content);
        // Read whole, so it is called what it is.
        EXPECT_EQ(Log::captured(), std::vector<std::string>{setAsideLine("does not parse")});
        // The store keeps working and saves a fresh file.
        store()->setInt("a", 3);
        ASSERT_TRUE(store()->flush());
        store()->openFile(file_.string());
        EXPECT_EQ(store()->getInt("a"), 3);
    }
    // The uncut text loads, so the two truncated cases above fail because of the cut alone.
    writeFile(file_, valid);
    store()->openFile(file_.string());
    EXPECT_EQ(store()->getString("b"), "two");
}

TEST_F(StoreTest, UnreadableFileIsSetAsideAndTheLogSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string why;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(file_); }, "is not a regular file"},
        // Exists, but opening it fails: the system's reason is given.
        {"a link to itself", [&] { fs::create_symlink(file_.filename(), file_); },
         "cannot be read (Too many levels of symbolic links)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all, since the copy left by the case before may be a folder.
        fs::remove_all(file_.string() + ".corrupt");
        c.plant();
        Log::clearCaptured();
        store()->openFile(file_.string());
        // symlink_status looks at the name itself. The moved link points at the store's old name,
        // which is now free, so a check that follows links would report it as missing.
        EXPECT_TRUE(fs::symlink_status(file_.string() + ".corrupt").type() != fs::file_type::not_found);
        EXPECT_EQ(Log::captured(), std::vector<std::string>{setAsideLine(c.why)});
        store()->setInt("a", 1);
        EXPECT_TRUE(store()->flush());
        // Removes the file just saved, because the next case has to create its link under the same
        // name.
        fs::remove(file_);
    }
}

TEST_F(StoreTest, EverySetAsideCopyIsKept) {
    // Three bad files in a row: the first keeps the plain name, none replaces another.
    const std::string bad[] = {"first bad file\n", "second bad file\n", "third bad file\n"};
    const std::string names[] = {".corrupt", ".corrupt.1", ".corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        writeFile(file_, bad[i]);
        Log::clearCaptured();
        store()->openFile(file_.string());
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find("set aside as " + file_.string() + names[i]), std::string::npos)
            << Log::captured()[0];
        EXPECT_FALSE(fs::exists(file_));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readFile(file_.string() + names[i]), bad[i]) << names[i];

    // A name taken by anything (here a folder) is skipped, not replaced.
    fs::create_directory(file_.string() + ".corrupt.3");
    writeFile(file_, "fourth\n");
    store()->openFile(file_.string());
    EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt.3"));
    EXPECT_EQ(readFile(file_.string() + ".corrupt.4"), "fourth\n");

    // With every slot taken the copies stay as they are; the bad file goes at the next flush.
    for (int n = 5; n < KeyValueStore::kMaxSetAside; ++n) writeFile(file_.string() + ".corrupt." + std::to_string(n), "x");
    writeFile(file_, "one too many\n");
    Log::clearCaptured();
    store()->openFile(file_.string());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].find("not set aside"), std::string::npos) << Log::captured()[0];
    EXPECT_FALSE(store()->contains("a"));
    EXPECT_EQ(readFile(file_.string() + ".corrupt"), bad[0]);
    // The numbered names stop at kMaxSetAside - 1, so no copy may appear under the bound itself.
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt." + std::to_string(KeyValueStore::kMaxSetAside)));
    store()->setInt("a", 1);
    ASSERT_TRUE(store()->flush());
    store()->openFile(file_.string());
    EXPECT_EQ(store()->getInt("a"), 1);
}

TEST_F(StoreTest, FileLargerThanAnyStoreIsSetAsideUnread) {
    // Well-formed, so only its size can keep it out.
    auto storeOfSize = [](std::size_t padding) {
        // The text around the padding takes 66 bytes. Padding of kMaxFileBytes thus ends 66 bytes
        // over the bound, and padding 100 bytes shorter ends 34 bytes under it.
        return "# velmora store 1\nint MyMultiLanguageID=4\nstring padding=" + std::string(padding, 'p') +
               "\n# end 2\n";
    };
    const std::string text = storeOfSize(KeyValueStore::kMaxFileBytes);
    writeFile(file_, text);
    Log::clearCaptured();
    store()->openFile(file_.string());
    EXPECT_FALSE(store()->contains("MyMultiLanguageID"));
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(fs::file_size(file_.string() + ".corrupt"), text.size());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].find(" is oversized (over 16777216 bytes); "), std::string::npos)
        << Log::captured()[0];
    EXPECT_NE(Log::captured()[0].find("set aside"), std::string::npos);

    // A store just under the bound still loads.
    writeFile(file_, storeOfSize(KeyValueStore::kMaxFileBytes - 100));
    store()->openFile(file_.string());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 4);
}

TEST_F(StoreTest, FlushNeverWritesThroughAPlantedLink) {
    const fs::path victim = dir_ / "victim.txt";
    writeFile(victim, "keep me\n");
    fs::create_symlink(victim, file_.string() + ".tmp");
    // A leftover of a flush killed half-way, and a planted link under the same pattern.
    writeFile(file_.string() + ".tmp.Ab12Cd", "half a store");
    fs::create_symlink(victim, file_.string() + ".tmp.Zz9Yy8");
    store()->openFile(file_.string());
    // The status is taken without following links, so this asks whether the name is gone, not
    // whether its target is. Opening the store is what clears both leftovers.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file_.string() + ".tmp.Ab12Cd")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(file_.string() + ".tmp.Zz9Yy8")));

    store()->setInt("MyMultiLanguageID", 3);
    ASSERT_TRUE(store()->flush());
    // The first flush creates the store file and the second replaces an existing one; both ways
    // must leave the victim alone.
    store()->setInt("MyMultiLanguageID", 5);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(file_.string() + ".tmp"));
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_regular_file(file_));
    // The mask can only be read by setting it, so it is zeroed for a moment and put straight back.
    // A mask of 022 makes the expected mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, fs::perms(0666 & ~mask))
        << "the saved store has the mode a plain create gives it";
    // Only the store, the untouched link and the victim are left in the folder.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"UserDefault.txt", "UserDefault.txt.tmp", "victim.txt"}));
    store()->reset();
    store()->openFile(file_.string());
    EXPECT_EQ(store()->getInt("MyMultiLanguageID"), 5);
}

TEST_F(StoreTest, NoPrefixOfAFileParses) {
    std::map<std::string, KeyValueStore::Value> v = {
        {"k1", {KeyValueStore::Type::Bool, "true"}},
        {"k=2", {KeyValueStore::Type::String, "x\ny"}},
    };
    const std::string text = KeyValueStore::serialize(v);
    std::map<std::string, KeyValueStore::Value> out;
    ASSERT_TRUE(KeyValueStore::parse(text, out));
    EXPECT_EQ(out.size(), 2u);
    // The lengths run from 0 to one short of the whole text, so even a file that lacks just its
    // final newline must be refused.
    for (std::size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(KeyValueStore::parse(text.substr(0, n), out)) << n;
}

// A process killed at any moment of a flush leaves the old or the new file, whole.
TEST_F(StoreTest, KillDuringFlushLeavesOneOfTheTwoValues) {
    const std::string a(3000, 'a'), b(3000, 'b');  // big enough that a write is not instant
    store()->setString("v", a);
    ASSERT_TRUE(store()->flush());
    // The fixed seed gives the same row of delays in each run, though not the same point of a
    // flush.
    std::mt19937 rng(12345);
    std::set<std::string> flushedRounds;
    for (int round = 0; round < 50; ++round) {
        // The child reports through this pipe once its first flush is done, so the kill never
        // comes before the store has been written by that child.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            KeyValueStore* s = KeyValueStore::getInstance();
            // The child never leaves this loop; it ends by the parent's signal alone and so never
            // runs the rest of the test or its teardown.
            for (int i = 0;; ++i) {
                s->setString("v", i % 2 ? a : b);
                s->setInt("i", i);
                s->flush();
                if (i == 0) {
                    // Lets the parent aim its kill at the flushes that follow.
                    char c = 1;
                    (void)!write(ready[1], &c, 1);
                    close(ready[1]);
                }
            }
        }
        // With the parent's own write end closed, the read below returns 0 if the child dies
        // early, instead of waiting for ever.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // Up to 20 ms: many flushes long, so the kill lands at any step of one, even in slow builds.
        usleep(rng() % 20000);
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so the file cannot change while it is being read.
        waitpid(pid, &status, 0);
        std::map<std::string, KeyValueStore::Value> out;
        ASSERT_TRUE(KeyValueStore::parse(readFile(file_), out)) << "round " << round;
        ASSERT_EQ(out.count("v"), 1u);
        // Either value is fine but only whole: a mix of the two, or a shorter run of one, fails.
        EXPECT_TRUE(out["v"].text == a || out["v"].text == b);
        if (out.count("i")) flushedRounds.insert(out["i"].text);
    }
    // Different numbers across the rounds show that the kills landed after different flushes.
    EXPECT_GT(flushedRounds.size(), 1u) << "the children never got to flush";
    Log::clearCaptured();
    store()->openFile(file_.string());
    EXPECT_TRUE(Log::captured().empty());
}

}  // namespace
