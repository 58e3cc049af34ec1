#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include "TempDir.hpp"
#include "engine/Store.hpp"

using engine::store::LocalStore;
using engine::store::Type;
using engine::store::Value;
using storage_test::readText;
using storage_test::TempDir;
using storage_test::writeText;

namespace {

int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// A small store of every kind of value.
void fill(LocalStore& s) {
    Value rows = Value::array();
    for (int i = 1; i <= 3; ++i) {
        Value r = Value::object();
        r.set("id", i);
        r.set("name", "pet " + std::to_string(i));
        rows.push(r);
    }
    s.set("rows", rows);
    s.set("ratio", 2.0);
    s.set("flag", true);
    s.set("none", nullptr);
    s.set("hero", -3);
}

TEST(LocalStore, NewStoreIsEmptyAndWritesNothingUntilFlushed) {
    TempDir dir;
    LocalStore s("save", dir.path());
    EXPECT_EQ(s.path(), dir.file("save.json"));
    EXPECT_EQ(s.data().objectData()->size(), 0u);
    EXPECT_TRUE(s.movedAside().empty());
    s.set("k", 1);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(LocalStore, SurvivesRestartWithTypesAndOrder) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        fill(s);
        ASSERT_TRUE(s.flush());
    }
    LocalStore back("save", dir.path());
    EXPECT_TRUE(back.movedAside().empty());
    EXPECT_EQ(back.get("hero").type(), Type::Int);
    EXPECT_EQ(back.get("hero").asInt(), -3);
    EXPECT_EQ(back.get("ratio").type(), Type::Number);
    EXPECT_EQ(back.get("flag").type(), Type::Bool);
    EXPECT_TRUE(back.has("none"));
    EXPECT_EQ(back.get("none").type(), Type::Null);
    const Value rows = back.get("rows");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(2).get("id").type(), Type::Int);
    EXPECT_EQ(rows.at(2).get("name").asString(), "pet 3");
    EXPECT_EQ(
        back.data().toJson().dump(),
        R"({"rows":[{"id":1,"name":"pet 1"},{"id":2,"name":"pet 2"},{"id":3,"name":"pet 3"}],)"
        R"("ratio":2.0,"flag":true,"none":null,"hero":-3})");
    // Only the store file, no temporary left behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"save.json"});
}

TEST(LocalStore, ChangesThroughHandedOutListsAreFlushed) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        fill(s);
        Value rows = s.get("rows");
        Value first = rows.at(0);
        for (int i = 0; i < 100; ++i) rows.push(i);
        first.set("name", "renamed");
        ASSERT_TRUE(s.flush());
    }
    LocalStore back("save", dir.path());
    EXPECT_EQ(back.get("rows").size(), 103u);
    EXPECT_EQ(back.get("rows").at(0).get("name").asString(), "renamed");
}

TEST(LocalStore, BrokenDocumentsAreMovedAsideNeverOverwritten) {
    const char* broken[] = {
        "",                            // empty file
        R"({"rows":[{"id":1},{"id")",  // cut short mid-write
        "not json at all",
        "[1,2,3]",  // parses, but is no object
        "17",
        "\"text\"",
        "null",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        TempDir dir;
        const std::string path = dir.file("save.json");
        // An earlier casualty must survive the second one.
        writeText(path + ".broken-1", "older");

        writeText(path, text);
        ::testing::internal::CaptureStderr();
        LocalStore s("save", dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(s.movedAside(), path + ".broken-2");
        EXPECT_EQ(readText(path + ".broken-2"), text);
        EXPECT_EQ(readText(path + ".broken-1"), "older");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(lineCount(err), 1) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(s.data().objectData()->size(), 0u);

        // Starts empty and saves normally from there.
        s.set("k", 1);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(LocalStore("save", dir.path()).get("k").asInt(), 1);
    }
}

TEST(LocalStore, DeeplyNestedDocumentIsTreatedAsBroken) {
    TempDir dir;
    writeText(dir.file("save.json"),
              "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}");
    ::testing::internal::CaptureStderr();
    LocalStore s("save", dir.path());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.movedAside(), dir.file("save.json.broken-1"));
    EXPECT_FALSE(s.has("a"));
}

TEST(LocalStore, MoveAsideOnRequestOfTheOwner) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        fill(s);
        ASSERT_TRUE(s.flush());
    }
    const std::string before = readText(dir.file("save.json"));
    LocalStore s("save", dir.path());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(s.moveAside("has the wrong shape"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1);
    EXPECT_NE(err.find("has the wrong shape"), std::string::npos);
    EXPECT_EQ(readText(dir.file("save.json.broken-1")), before);
    EXPECT_FALSE(s.has("rows"));
}

// A flush cut off after any number of bytes leaves the previous store, whole.
TEST(LocalStore, InterruptedFlushLeavesPreviousStoreReadable) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        s.set("hero", 1);
        s.set("rows", Value::array());
        ASSERT_TRUE(s.flush());
    }
    const std::string previous = readText(dir.file("save.json"));

    // Length of the document the interrupted flushes are writing.
    TempDir probeDir;
    std::size_t size = 0;
    {
        LocalStore probe("save", probeDir.path());
        fill(probe);
        ASSERT_TRUE(probe.flush());
        size = std::filesystem::file_size(probe.path());
    }
    ASSERT_GT(size, 50u);

    for (std::size_t n = 0; n <= size + 1; ++n) {
        SCOPED_TRACE(n);
        {
            LocalStore s("save", dir.path());
            fill(s);
            engine::store::testing::interruptNextFlushAfter(n);
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(s.flush());
            EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
            EXPECT_EQ(readText(dir.file("save.json")), previous);
        }
        LocalStore back("save", dir.path());
        EXPECT_TRUE(back.movedAside().empty());
        EXPECT_EQ(back.get("hero").asInt(), 1);
        EXPECT_EQ(back.get("rows").size(), 0u);
        // Reopening clears what the cut-off flush left behind.
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"save.json"});
    }

    // And the next flush goes through as usual.
    LocalStore s("save", dir.path());
    fill(s);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(LocalStore("save", dir.path()).get("rows").size(), 3u);
}

TEST(LocalStore, InterruptedFirstFlushLeavesNoStore) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        fill(s);
        engine::store::testing::interruptNextFlushAfter(10);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(s.flush());
        ::testing::internal::GetCapturedStderr();
    }
    LocalStore back("save", dir.path());
    EXPECT_TRUE(back.movedAside().empty());
    EXPECT_FALSE(back.has("rows"));
}

TEST(LocalStore, FailedWriteReportsOneLineAndKeepsMemory) {
    TempDir dir;
    writeText(dir.file("blocker"), "a file where the directory should be");
    LocalStore s("save", dir.file("blocker") + "/sub");
    s.set("k", 5);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s.flush());
    // The same failure at every later save is not said again...
    s.set("k", 6);
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(s.get("k").asInt(), 6);
    // ...and the save goes through once the way is clear.
    std::filesystem::remove(dir.file("blocker"));
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(LocalStore("save", dir.file("blocker/sub")).get("k").asInt(), 6);
}

// Only regular files of at most a few megabytes are read: anything else in
// place of the save or of its previous copy is unreadable, said in one line
// that names it, kept aside as it is and never written through; a pipe does
// not hang the start, a device is not read at all.
TEST(LocalStore, OnlyRegularFilesUnderTheLimitAreRead) {
    // A hang or an endless read stops the whole run rather than passing.
    ::alarm(60);
    const std::string good = R"({"k":1})";
    const std::string huge = "{\"k\":\"" + std::string(std::size_t{5} << 20, 'x') + "\"}";
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said;
        std::function<void(const std::string&)> kept;  // checks what is kept aside
    } kinds[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "is a named pipe, not a file",
         [](const std::string& p) {
             struct stat st {};
             ASSERT_EQ(::lstat(p.c_str(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
             // Nothing was written into it.
             const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
             char c;
             EXPECT_EQ(::read(fd, &c, 1), 0);
             ::close(fd);
         }},
        {"directory",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             writeText(p + "/inside", "kept");
         },
         "is a directory, not a file",
         [](const std::string& p) {
             EXPECT_EQ(readText(p + "/inside"), "kept");
             EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p), {}), 1);
         }},
        {"link to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a device, not a file",
         [](const std::string& p) { EXPECT_EQ(std::filesystem::read_symlink(p), "/dev/zero"); }},
        {"oversized save", [&](const std::string& p) { writeText(p, huge); },
         "is larger than a save can be",
         [&](const std::string& p) { EXPECT_EQ(readText(p), huge); }},
    };
    for (const auto& kind : kinds) {
        for (const bool inPrevious : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (inPrevious ? " as the previous copy" : ""));
            TempDir dir;
            const std::string current = dir.file("save.json");
            const std::string previous = dir.file("save.previous.json");
            const std::string odd = inPrevious ? previous : current;
            kind.make(odd);
            if (!inPrevious) writeText(previous, good);

            ::testing::internal::CaptureStderr();
            LocalStore s("save", dir.path());
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(lineCount(err), 1) << err;
            EXPECT_NE(err.find(odd + " " + kind.said), std::string::npos) << err;
            EXPECT_EQ(err.find("JSON"), std::string::npos) << err;
            kind.kept(odd + ".broken-1");
            if (::testing::Test::HasFatalFailure()) return;
            // With the good previous copy it starts from that, put in place; alone, empty.
            EXPECT_EQ(s.get("k").asInt(), inPrevious ? 0 : 1);
            s.set("k", 2);
            ASSERT_TRUE(s.flush());
            EXPECT_TRUE(std::filesystem::is_regular_file(current));
            EXPECT_EQ(LocalStore("save", dir.path()).get("k").asInt(), 2);
            kind.kept(odd + ".broken-1");
        }
    }
    ::alarm(0);
}

TEST(LocalStore, FlushCreatesMissingDataDirectory) {
    TempDir dir;
    LocalStore s("save", dir.file("a/b"));
    s.set("k", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(LocalStore("save", dir.file("a/b")).get("k").asInt(), 1);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Without HOME and XDG_DATA_HOME the save goes under the home folder the
// system keeps for the user, said in one line; never into the current folder.
TEST(LocalStore, DefaultDataDirWithoutHomeIsTheUsersHomeFolderAndSaysSo) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    TempDir cwd;
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    // A folder of its own, removed afterwards: the user's real saves are not touched.
    const std::string folder = std::filesystem::path(cwd.path()).filename().string();
    const std::string expected = std::string(pw->pw_dir) + "/.local/share/" + folder;
    for (const char* homeValue : {static_cast<const char*>(nullptr), "", "relative"}) {
        SCOPED_TRACE(homeValue ? homeValue : "unset");
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", homeValue);
        ::testing::internal::CaptureStderr();
        const std::string d = engine::store::defaultDataDir(folder);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(d, expected);
        EXPECT_EQ(lineCount(err), 1) << err;
        EXPECT_NE(err.find(expected), std::string::npos) << err;
        EXPECT_TRUE(cwd.entries().empty());
        std::error_code ec;
        std::filesystem::remove(expected, ec);
    }
    std::filesystem::current_path(was);
}

// One holder of a folder at a time, even within one process; the next one
// gets it once the first lets go. A pipe in place of the lock file does not hang.
TEST(LocalStore, FolderLockHoldsTheFolderForOneHolder) {
    using engine::store::FolderLock;
    TempDir dir;
    {
        FolderLock first(dir.path());
        EXPECT_EQ(first.state(), FolderLock::State::Held) << first.error();
        FolderLock second(dir.path() + "/.");
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
    }
    EXPECT_EQ(FolderLock(dir.path()).state(), FolderLock::State::Held);

    TempDir odd;
    ASSERT_EQ(::mkfifo(odd.file(FolderLock::FILE_NAME).c_str(), 0644), 0);
    ::alarm(60);
    const FolderLock lock(odd.path());
    ::alarm(0);
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_NE(lock.error().find(odd.file(FolderLock::FILE_NAME)), std::string::npos);
}

TEST(LocalStore, DefaultDataDirFollowsXdgThenHome) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg").c_str());
        const std::string d = engine::store::defaultDataDir("some-game");
        EXPECT_EQ(d, dir.file("xdg/some-game"));
        EXPECT_TRUE(std::filesystem::is_directory(d));
    }
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        ScopedEnv home("HOME", dir.file("home").c_str());
        const std::string d = engine::store::defaultDataDir("some-game");
        EXPECT_EQ(d, dir.file("home/.local/share/some-game"));
        EXPECT_TRUE(std::filesystem::is_directory(d));
    }
}

}  // namespace
