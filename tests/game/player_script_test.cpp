/*
 * Drives the scripted player's parts one after another: script parsing, the random monkey run and
 * its store check, the command line, the escaping of echoed text, and the observer that prints
 * what happened. Scripts go through parseScript first, and the commands it returns are what play
 * runs, so the later tests lean on the parsing checked in the early ones. Most tests are tables
 * whose expected messages are compared in full, so rewording a message in the player means
 * changing it here too. The tests that play something create a ve::Harness or use GameFixture
 * first, since the audio, host-call, log and store records they read are reached through static
 * calls. The last test plays one script twice against a local server and compares the two logs as
 * text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CollectServer.h"
#include "GameFixture.h"
#include "Monkey.h"
#include "Observer.h"
#include "Options.h"
#include "Play.h"
#include "Script.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "jni/NativeEntry.h"

using player::Command;
using player::parseScript;

namespace {

// A script that is refused whole: its error names the line, and no command is kept.
struct Rejected {
    const char* script;
    const char* error;
};

void expectRejected(const std::vector<Rejected>& cases) {
    for (const Rejected& c : cases) {
        auto r = parseScript(c.script);
        // The whole message has to match, not just the line number. The checks do not stop at a
        // failure, so one run shows every case that is off, each labelled with its script.
        EXPECT_EQ(r.error, c.error) << c.script;
        EXPECT_TRUE(r.commands.empty());
    }
}

// The commands of a script that must be accepted.
std::vector<Command> accepted(const std::string& script) {
    // An ASSERT cannot be used in a function that returns a value, so a refused script is only
    // recorded as a failure and its commands are still returned. A refused script yields none,
    // which is why callers check the size with ASSERT_EQ before they index.
    auto r = parseScript(script);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.commands;
}

}  // namespace

TEST(PlayerScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    const auto c = accepted("# a tour\n\ntap 10 20\ndrag 1 2 3 4 5  # five moves\ndrag 1 2 3 4\nwait 0.5\n"
                            "back\nshot title-1\nexpect Main_Screen\n");
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Command::Kind::Tap);
    EXPECT_FLOAT_EQ(c[0].y1, 20);
    EXPECT_EQ(c[1].steps, 5);
    // The second drag gives no step count, so it gets the default of 8.
    EXPECT_EQ(c[2].steps, 8);
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.5);
    EXPECT_EQ(c[5].name, "title-1");
    EXPECT_EQ(c[6].line, 9);
}

TEST(PlayerScript, PlainDecimalsInEveryForm) {
    // A sign may lead, and digits may be missing on one side of the point, as in .25 and 7.,
    // though not on both: a lone point is refused in BadLinesNameTheLine. The step count takes a
    // plus sign as well.
    const auto c = accepted("tap -12.5 +3\ntap .25 7.\nwait 16\ndrag 0 0 10 10 +3\n");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FLOAT_EQ(c[0].x1, -12.5f);
    EXPECT_FLOAT_EQ(c[0].y1, 3);
    EXPECT_FLOAT_EQ(c[1].x1, 0.25f);
    EXPECT_FLOAT_EQ(c[1].y1, 7);
    EXPECT_DOUBLE_EQ(c[2].seconds, 16);
    EXPECT_EQ(c[3].steps, 3);
}

TEST(PlayerScript, ScriptMustBeAReadableRegularFile) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "ve-script-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in tmpl itself, so the path is read from tmpl
    // only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "tour.txt") << "wait 1\nback\n";
    fs::create_symlink(dir / "tour.txt", dir / "link.txt");
    fs::create_directory(dir / "folder");
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here. A reader that opened the path before looking at its type would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        bool ok;
        std::string error;
    } cases[] = {
        {dir / "tour.txt", true, ""},
        {dir / "link.txt", true, ""},
        {dir / "folder", false, "cannot read " + (dir / "folder").string() + ": not a regular file"},
        {dir / "pipe", false, "cannot read " + (dir / "pipe").string() + ": not a regular file"},
        {dir / "none.txt", false, "cannot read " + (dir / "none.txt").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text, error;
        EXPECT_EQ(player::readScriptFile(c.path.string(), text, error), c.ok);
        EXPECT_EQ(error, c.error);
        // A failed read leaves the text empty, so nothing half-read can be taken for a script.
        EXPECT_EQ(text, c.ok ? "wait 1\nback\n" : "");
    }
    fs::remove_all(dir);
}

TEST(PlayerScript, PressTakesTheRestOfTheLineAsThePicture) {
    // Picture names hold spaces and brackets, so the name is not split at them; only the blanks at
    // the end of the line are dropped.
    const auto c = accepted("press Dubai_Girl_hair_thumb_ (2).png  \n");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].kind, Command::Kind::Press);
    EXPECT_EQ(c[0].name, "Dubai_Girl_hair_thumb_ (2).png");
}

TEST(PlayerScript, BadLinesNameTheLine) {
    // The kind of mistake picks the message. A step count of 0 is a proper number out of range and
    // gets the steps message, while 0x8 is no plain number at all and is reported as stray text
    // after a complete drag. Numbers written in plain digits can still be refused for their size,
    // as the longest tap shows.
    expectRejected({
        {"tap 1\n", "line 1: tap needs X Y"},
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"wait -1\n", "line 1: wait needs SECONDS (0 to 3600)"},
        {"wait nan\n", "line 1: wait needs SECONDS (0 to 3600)"},
        {"\n\ndrag 1 2 3\n", "line 3: drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 0\n", "line 1: drag steps must be a whole number from 1 to 10000"},
        {"back now\n", "line 1: unexpected text after 'back'"},
        {"shot ../escape\n", "line 1: shot NAME may hold only letters, digits, '-' and '_'"},
        {"expect\n", "line 1: expect needs a NAME"},
        {"press   \n", "line 1: press needs a PICTURE"},
        // Numbers are plain decimals: no hex, exponents, infinities or not-a-numbers.
        {"wait 0x10\n", "line 1: wait needs SECONDS (0 to 3600)"},
        {"wait 1e2\n", "line 1: wait needs SECONDS (0 to 3600)"},
        {"wait inf\n", "line 1: wait needs SECONDS (0 to 3600)"},
        {"tap 1e39 5\n", "line 1: tap needs X Y"},
        {"tap 5 -inf\n", "line 1: tap needs X Y"},
        {"tap 0x1p3 5\n", "line 1: tap needs X Y"},
        {"tap . 5\n", "line 1: tap needs X Y"},
        {"tap 1.5x 5\n", "line 1: tap needs X Y"},
        {"tap 1x 5\n", "line 1: tap needs X Y"},
        {"tap 1000000000000000000000000000000000000000 5\n", "line 1: tap needs X Y"},
        {"drag 1 2 3 nan\n", "line 1: drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 0x8\n", "line 1: unexpected text after 'drag'"},
    });
}

TEST(PlayerScript, HeldFingerMovesWhileTimePassesAndIsLifted) {
    // Waiting, taking a shot, checking the screen and going back are all allowed between down and
    // up; the tap is accepted only because the finger has been lifted by then. A move without a
    // count gets 8 steps, as a drag does.
    const auto c = accepted("down 10 20\nmove 30 40\nwait 1\nmove 50 60 300\nshot held\nexpect Main_Screen\nback\nup\n"
                            "tap 1 2\n");
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, Command::Kind::Down);
    EXPECT_FLOAT_EQ(c[0].x1, 10);
    EXPECT_EQ(c[1].kind, Command::Kind::Move);
    EXPECT_FLOAT_EQ(c[1].y1, 40);
    EXPECT_EQ(c[1].steps, 8);
    EXPECT_EQ(c[3].steps, 300);
    EXPECT_EQ(c[7].kind, Command::Kind::Up);
}

TEST(PlayerScript, PressCanNameTheNthNodeShowingThePicture) {
    const auto c =
        accepted("press Color_Bottle_Part1.png @3\npress Dubai_Girl_hair_thumb_ (2).png\npress a b.png  @12 \n");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].name, "Color_Bottle_Part1.png");
    EXPECT_EQ(c[0].nth, 3);
    EXPECT_EQ(c[1].name, "Dubai_Girl_hair_thumb_ (2).png");
    // 0 stands for a press that gave no @N, which is why a script may not write @0 itself. The (2)
    // belongs to the picture's name and is not taken for a count.
    EXPECT_EQ(c[1].nth, 0);
    EXPECT_EQ(c[2].name, "a b.png");
    EXPECT_EQ(c[2].nth, 12);
}

TEST(PlayerScript, FingerAndNthMistakesNameTheLine) {
    expectRejected({
        {"move 1 2\n", "line 1: move needs a finger down first"},
        {"up\n", "line 1: up needs a finger down first"},
        {"down 1\n", "line 1: down needs X Y"},
        {"down 1 2\nmove 3\nup\n", "line 2: move needs X Y [STEPS]"},
        {"down 1 2\nmove 3 4 0\nup\n", "line 2: move steps must be a whole number from 1 to 10000"},
        {"down 1 2\nmove 3 4 2.5\nup\n", "line 2: move steps must be a whole number from 1 to 10000"},
        {"down 1 2\nwait 1\ntap 3 4\n", "line 3: 'tap' while the finger from line 1 is down"},
        {"down 1 2\ndown 3 4\n", "line 2: 'down' while the finger from line 1 is down"},
        {"down 1 2\npress a.png\n", "line 2: 'press' while the finger from line 1 is down"},
        {"wait 1\ndown 1 2\nmove 3 4\n", "line 2: the finger that goes down here is never lifted"},
        {"press a.png @0\n", "line 1: press PICTURE @N needs N from 1 to 10000"},
        {"press a.png @x\n", "line 1: press PICTURE @N needs N from 1 to 10000"},
        {"press a.png @-2\n", "line 1: press PICTURE @N needs N from 1 to 10000"},
        {"press @2\n", "line 1: press needs a PICTURE"},
    });
}

// The monkey's last check: the store file holds what the store holds.
class MonkeyStore : public GameFixture {
protected:
    static ve::KeyValueStore* store() { return ve::KeyValueStore::getInstance(); }
};

TEST_F(MonkeyStore, ARunEndsWithTheStoreReadingBackWhole) {
    startGame();
    player::MonkeyOptions opt;
    opt.seed = 7;
    opt.events = 300;
    player::MonkeyReport r = player::runMonkey(h, opt);
    EXPECT_EQ(r.events, 300);
    EXPECT_TRUE(r.storeWhole) << r.storeProblem;
    // The run wrote the store (host reports of a video ad), and the file says so.
    ASSERT_TRUE(store()->contains("isAdColonyAdAvailable"));
    // The file is parsed into a map of its own, so the last check looks at what is on disk and not
    // at what the store holds in memory.
    std::map<std::string, ve::KeyValueStore::Value> saved;
    ASSERT_TRUE(ve::KeyValueStore::parse(readFile(store()->filePath()), saved));
    EXPECT_EQ(saved.count("isAdColonyAdAvailable"), 1u);
}

TEST_F(MonkeyStore, ARunWhoseStoreCannotBeSavedFails) {
    // Every flush of this run fails: the folder is not there.
    store()->openFile(writableDir() + "/gone/" + ve::KeyValueStore::kFileName);
    startGame();
    player::MonkeyOptions opt;
    opt.seed = 7;
    opt.events = 300;
    player::MonkeyReport r = player::runMonkey(h, opt);
    EXPECT_FALSE(r.storeWhole);
    // rfind with position 0 can match only at the start, so this asks whether the problem begins
    // with this text. What follows "for " is left open.
    EXPECT_EQ(r.storeProblem.rfind("no store file at " + writableDir() + "/gone/UserDefault.txt for ", 0), 0u)
        << r.storeProblem;
}

TEST_F(MonkeyStore, FileThatDiffersFromTheStoreIsCaught) {
    const std::string path = store()->filePath();
    // The "# end N" line carries the number of entries. The file cut short has none and does not
    // parse; the others carry the count that fits their changed contents (1 with an entry lost, 3
    // with one too many), so they parse and only the comparison with the store can find the
    // difference.
    struct Case {
        const char* what;
        std::string file;  // written over the saved file
        std::string problem;
    } cases[] = {
        {"cut short", "# velmora store 1\nint MyMultiLanguageID=4\n", "the store file " + path + " does not parse"},
        {"another value", "# velmora store 1\nbool IsLocalAppLanguage=true\nint MyMultiLanguageID=5\n# end 2\n",
         "\"MyMultiLanguageID\" reads back as \"5\", not \"4\""},
        {"an entry lost", "# velmora store 1\nint MyMultiLanguageID=4\n# end 1\n",
         "\"IsLocalAppLanguage\" is missing from " + path},
        {"an entry too many",
         "# velmora store 1\nbool IsLocalAppLanguage=true\nint MyMultiLanguageID=4\nint x=1\n# end 3\n",
         "\"x\" in " + path + " is not in the store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store()->setBool("IsLocalAppLanguage", true);
        store()->setInt("MyMultiLanguageID", 4);
        std::string problem;
        // The saved file must read back whole before it is overwritten, so the problem found
        // afterwards can come only from this case's text. From the second case on, the two set
        // calls have to write the file again although neither value changes, because the case
        // before left it altered.
        ASSERT_TRUE(player::storeReadsBack(problem)) << problem;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        EXPECT_FALSE(player::storeReadsBack(problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// ---- the command line and the text a message echoes ----

TEST(PlayerOptions, ABadFlagIsNamedAndItsValueEchoed) {
    // The table below mixes malformed sizes with ones that a careless reader would accept:
    // 4294967297 is 2^32 + 1 and would become 1 in 32 bits, and 0x10x20 would be 16 by 20 if a hex
    // prefix were honoured.
    const std::string size = "--size takes WxH with each side a whole number from 1 to 8192, not ";
    struct Case {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--size", "720x1280junk"}, size + "\"720x1280junk\""},
        {{"--size", "4294967297x1280"}, size + "\"4294967297x1280\""},
        {{"--size", "0x1280"}, size + "\"0x1280\""},
        {{"--size", "720x8193"}, size + "\"720x8193\""},
        {{"--size", "-720x1280"}, size + "\"-720x1280\""},
        {{"--size", "+720x1280"}, size + "\"+720x1280\""},
        {{"--size", " 720x1280"}, size + "\" 720x1280\""},
        {{"--size", "720X1280"}, size + "\"720X1280\""},
        {{"--size", "720x"}, size + "\"720x\""},
        {{"--size", "0x10x20"}, size + "\"0x10x20\""},
        {{"--size"}, "--size needs a value"},
        {{"--out"}, "--out needs a value"},
        {{"--tour", "main", "--script"}, "--script needs a value"},
        {{"--tour"}, "--tour needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", ""}, "--seed takes a whole number from 0 to 4611686018427387904, not \"\""},
        {{"--frob"}, "unknown flag \"--frob\""},
        {{"--tour", "main", "extra"}, "unknown flag \"extra\""},
        {{"--tou\x1b[2Jr"}, "unknown flag \"--tou\\x1b[2Jr\""},
        {{"--events", "0"}, "--events takes a whole number from 1 to 100000000, not \"0\""},
        {{"--events", "1e5"}, "--events takes a whole number from 1 to 100000000, not \"1e5\""},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4611686018427387904, not \"-1\""},
        {{"--seed", "99999999999999999999"},
         "--seed takes a whole number from 0 to 4611686018427387904, not \"99999999999999999999\""},
        // 2^64 + 5: read digit by digit it would wrap round to 5.
        {{"--events", "18446744073709551621"},
         "--events takes a whole number from 1 to 100000000, not \"18446744073709551621\""},
    };
    for (const Case& c : cases) {
        // The first entry is the program's name, as in a real command line. No null pointer is
        // added at the end, so the parser has to stop at the count it is given; that matters most
        // for cases such as a lone "--size", where the value would be the next entry.
        std::vector<const char*> argv = {"player"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        player::Options opt;
        std::string error;
        EXPECT_FALSE(player::parseOptions(int(argv.size()), argv.data(), opt, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(PlayerOptions, EveryFlagIsTaken) {
    const char* argv[] = {"player", "--out", "o", "--script", "s.txt", "--tour", "spa", "--list-tours", "--verbose",
                          "--seed", "4611686018427387904"};
    player::Options opt;
    std::string error;
    // 11 is the number of entries in argv, the program's name included; a flag added to the list
    // needs this count raised.
    ASSERT_TRUE(player::parseOptions(11, argv, opt, error)) << error;
    EXPECT_EQ(opt.out, "o");
    EXPECT_EQ(opt.script, "s.txt");
    EXPECT_EQ(opt.tour, "spa");
    EXPECT_TRUE(opt.list);
    EXPECT_TRUE(opt.monkeyOpt.verbose);
    EXPECT_FALSE(opt.monkey);
    // The largest seed allowed is 2^62 itself, so the bound is inclusive.
    EXPECT_EQ(opt.monkeyOpt.seed, 1ULL << 62);
    // Without flags, the defaults.
    player::Options plain;
    // The same argv with a count of 1: the flags are still in the array, but lie past the count
    // and must have no effect.
    ASSERT_TRUE(player::parseOptions(1, argv, plain, error));
    EXPECT_FALSE(plain.list);
    EXPECT_FALSE(plain.monkeyOpt.verbose);
    EXPECT_EQ(plain.width, 720);
    EXPECT_EQ(plain.height, 1280);
}

TEST(PlayerOptions, GoodFlagsAreTaken) {
    struct Case {
        const char* size;
        int w, h;
    } sizes[] = {{"720x1280", 720, 1280}, {"1x1", 1, 1}, {"8192x8192", 8192, 8192}, {"0768x01024", 768, 1024}};
    for (const Case& c : sizes) {
        const char* argv[] = {"player", "--size", c.size, "--monkey", "--seed", "0", "--events", "100000000"};
        player::Options opt;
        std::string error;
        ASSERT_TRUE(player::parseOptions(8, argv, opt, error)) << error;
        EXPECT_EQ(opt.width, c.w);
        EXPECT_EQ(opt.height, c.h);
        EXPECT_TRUE(opt.monkey);
        EXPECT_EQ(opt.monkeyOpt.seed, 0u);
        EXPECT_EQ(opt.monkeyOpt.events, 100000000);
    }
}

TEST(PlayerEcho, ControlCharactersShowEscapedAndLongTextIsCut) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"Main_Screen", "Main_Screen"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},   // UTF-8 stays
        {"\xc2\x85\xc2\x9b", "\\u0085\\u009b"},                       // the C1 controls
        {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"},               // bytes that are no UTF-8
        {std::string(player::kEchoedChars, 'a'), std::string(player::kEchoedChars, 'a')},
        {std::string(player::kEchoedChars + 1, 'a'), std::string(player::kEchoedChars, 'a') + "..."},
        {std::string(5000, '\n'), [] {
             std::string s;
             // The cut counts characters of the text, not of what is shown: kEchoedChars line
             // breaks survive, each shown as two characters, so the result is about twice as long
             // as for plain letters.
             for (std::size_t i = 0; i < player::kEchoedChars; ++i) s += "\\n";
             return s + "...";
         }()},
    };
    for (const Case& c : cases) EXPECT_EQ(player::echoed(c.text), c.shown);
}

TEST(PlayerEcho, ScriptTextInMessagesIsEscaped) {
    expectRejected({
        {"jump\x1b[2J 3\n", "line 1: unknown command 'jump\\x1b[2J'"},
        {"down 1 2\nta\x07p 3 4\n", "line 2: 'ta\\x07p' while the finger from line 1 is down"},
    });
    // The dots go inside the quotes, right after the cut name. The case needs kEchoedChars to stay
    // below 1000.
    auto r = parseScript(std::string(1000, 'z') + "\n");
    EXPECT_EQ(r.error, "line 1: unknown command '" + std::string(player::kEchoedChars, 'z') + "...'");
}

// What a script echoes while it plays (expect and press names) shows escaped too.
TEST(PlayerEcho, PlayedNamesAreEscaped) {
    ve::Harness h;
    std::vector<std::string> said;
    player::PlayHooks hooks;
    hooks.say = [&](const std::string& s) { said.push_back(s); };
    auto expectFails = [&](const std::string& script, const std::string& error) {
        // The scripts parse without complaint, so the error comes from playing them. No scene has
        // been run on this harness, which is why the first message reports (none) as the screen.
        auto played = player::play(h, accepted(script), hooks);
        EXPECT_EQ(played.error, error);
    };
    expectFails("expect Main\x07Screen\n", "line 1: expected screen Main\\x07Screen, showing (none)");
    expectFails("press a\x1b]0;pwned\x07.png\n", "line 1: nothing on screen shows \"a\\x1b]0;pwned\\x07.png\"");
    // A failed command is reported only through the returned error; the say hook hears nothing of
    // it.
    EXPECT_TRUE(said.empty());
}

// ---- what the player reports, and that a run replays exactly ----

// Every host call and sound is reported once, also past the records' bound, and each record
// entry is looked at once: a run costs in proportion to what happens in it.
TEST(PlayerObserver, ReportsEachEntryOnceAlsoPastTheRecordsBound) {
    ve::Harness h;
    std::size_t hostLines = 0, soundLines = 0;
    player::Observer observer([&](const std::string& line) {
        // The comparison adds 1 or 0, so only lines that start with this call are counted.
        hostLines += line.rfind("host: com/example/Host.say(\"", 0) == 0;
        soundLines += line == "sound: stopEffect";
    });
    const std::string text(1000, 't');
    constexpr std::size_t kRounds = 3000;  // some 10 MB of host calls, over twice the bound
    for (std::size_t i = 0; i < kRounds; ++i) {
        for (int k = 0; k < 3; ++k) ve::JniHelper::callStaticVoidMethodWithString("com/example/Host", "say", text);
        ve::AudioEngine::getInstance()->stopEffect(unsigned(i + 1));
        // Polling in each round picks up its four entries while they are still in the record. With
        // a single poll after the loop, the older ones would already have been dropped.
        observer.poll();
    }
    // Shows that the bound really was passed; without it, the counts below would say nothing about
    // dropped entries.
    EXPECT_LT(ve::JniFake::calls().size(), 3 * kRounds) << "the record dropped its older part";
    EXPECT_EQ(observer.hostCalls(), int(3 * kRounds));
    EXPECT_EQ(hostLines, 3 * kRounds);
    EXPECT_EQ(soundLines, kRounds);
    // Three host calls and one sound per round, so 4 * 3000 = 12000 entries. Reading any entry a
    // second time on a later poll would push the number above that.
    EXPECT_EQ(observer.entriesRead(), 4 * kRounds);
}

// What the player prints of each kind of record entry, and of a screen change.
TEST(PlayerObserver, ReportsEachKindInItsOwnLine) {
    ve::Harness h;
    std::vector<std::string> lines;
    player::Observer observer([&](const std::string& line) { lines.push_back(line); });
    auto* audio = ve::AudioEngine::getInstance();
    audio->playEffect("a b.mp3");
    audio->playEffect("loop.mp3", true);
    audio->playBackgroundMusic("music.mp3", false);
    audio->setEffectsVolume(0.5f);
    audio->stopAllEffects();
    ve::JniHelper::callStaticVoidMethod("com/example/Host", "hideMore");
    ve::JniHelper::callStaticVoidMethodWithString("com/example/Host", "call_multilang", "7");
    auto* hit = new ve::HttpRequest();
    hit->setUrl("http://127.0.0.1:9/collect?v=1");
    ve::HttpClient::getInstance()->send(hit);
    hit->release();
    observer.poll();
    ve::Scene* scene = ve::Scene::create();
    // The screen line names this layer, not the scene that holds it.
    scene->addChild(ve::Layer::create());
    h.run(scene);
    observer.poll();
    // The scene has not changed since the last poll, so this one must add no second screen line.
    observer.poll();
    // The sequence must match as well as the wording. Looping is mentioned only when it is on, so
    // the music played with false has no note, and the volume is printed with six decimals.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "sound: playEffect \"a b.mp3\"",
                         "sound: playEffect \"loop.mp3\" (loop)",
                         "sound: playBackgroundMusic \"music.mp3\"",
                         "sound: setEffectsVolume 0.500000",
                         "sound: stopAllEffects",
                         "host: com/example/Host.hideMore()",
                         "host: com/example/Host.call_multilang(\"7\")",
                         "hit: GET http://127.0.0.1:9/collect?v=1",
                         "screen -> ve::Layer",
                     }));
    EXPECT_EQ(observer.screens(), 1);
    EXPECT_EQ(observer.hostCalls(), 2);
    EXPECT_EQ(observer.hits(), 1);
}

namespace {

// The log of a fresh game playing the script, each line with its tick.
std::string loggedRun(const std::string& endpoint, const std::string& script) {
    ve::Harness h;
    player::startFreshGame(endpoint);
    velmora_nativeInit(720, 1280);
    h.step();
    std::string out;
    // Kept outside the hook so that its position lasts from tick to tick. Nothing here moves it
    // on, so capturedSince has to do that through its argument; otherwise every tick would add the
    // whole log again.
    uint64_t next = 0;
    player::PlayHooks hooks;
    hooks.afterTick = [&] {
        for (const auto& line : ve::Log::capturedSince(next)) out += std::to_string(h.ticks()) + " " + line + "\n";
    };
    // EXPECT and not ASSERT, since the function returns a string; a script that fails still hands
    // back its log for the comparison.
    EXPECT_EQ(player::play(h, accepted(script), hooks).error, "");
    // Ends the game while the harness is still there; h is destroyed only on return, and the next
    // run starts with one of its own.
    GameFixture::endTestGame();
    return out;
}

}  // namespace

// The girl selection sends its hit; however long the answer takes, it lands at the same tick.
TEST(PlayerReplay, TheSameScriptLogsTheSameWhateverTheAnswersDelay) {
    const std::string script = "wait 0.6\nexpect Main_Screen\nwait 2.5\npress mainscreen_play_button.png\n"
                               "wait 1.5\nexpect CharacterSelection\nwait 0.5\n";
    // One server answers both runs, so the endpoint is the same and cannot make the logs differ.
    CollectServer server;
    server.delayMs = 0;
    const std::string quick = loggedRun(server.endpoint(), script);
    server.delayMs = 150;
    const std::string slow = loggedRun(server.endpoint(), script);
    // Two logs that both lacked the answer would also be equal, so the quick run must first be
    // shown to hold it. The leading blank is the one that follows the tick number.
    EXPECT_NE(quick.find(" POST test1 completed\n"), std::string::npos) << quick;
    EXPECT_NE(quick.find(" Success. Thank You\n"), std::string::npos);
    // Each line carries its tick, so an answer handled even one tick later in the slow run makes
    // the texts differ.
    EXPECT_EQ(quick, slow);
}
