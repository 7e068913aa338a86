/*
 * Exercises FileSystem against real files in a temporary folder that each test makes for itself.
 * Reads give an empty optional on failure and writes give false, so the tests check return values
 * and, where a refusal must be explained, the captured log. The data folder is process-wide state,
 * so the test that changes it also has to put it back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include "themes/CapturedLog.h"

namespace korvel {
namespace {

TEST(FileSystem, WholeFilesLinesFoldersAndDelete) {
    TempFolder temp;
    std::string nested = FileSystem::Join(temp.Path(), "a/b");
    ASSERT_TRUE(FileSystem::MakeFolders(nested));
    std::string file = FileSystem::Join(nested, "x.txt");
    EXPECT_FALSE(FileSystem::ReadText(file).has_value());
    // The length is given because the text holds a zero byte: without it the string would end
    // after the 9 bytes before that byte, not at 15.
    ASSERT_TRUE(FileSystem::WriteText(file, std::string("one\r\ntwo\n\0three", 15)));
    EXPECT_EQ(FileSystem::ReadText(file)->size(), 15u); // binary-safe
    ASSERT_TRUE(FileSystem::WriteLines(file, {"one", "two"}));
    EXPECT_EQ(*FileSystem::ReadLines(file), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(FileSystem::AppendText(file, "three\n"));
    EXPECT_EQ(FileSystem::ReadLines(file)->size(), 3u);
    EXPECT_EQ(FileSystem::List(nested), (std::vector<std::string>{"x.txt"}));
    EXPECT_TRUE(FileSystem::Delete(FileSystem::Join(temp.Path(), "a")));
    EXPECT_FALSE(FileSystem::Exists(file));
    EXPECT_TRUE(FileSystem::Delete(file)); // already gone counts as deleted
    EXPECT_TRUE(FileSystem::List(nested).empty());
}

TEST(FileSystem, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    TempFolder temp;
    std::string file = temp.File("save");
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "old"));
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "new content"));
    EXPECT_EQ(*FileSystem::ReadText(file), "new content");
    // Listing the folder shows that the replacement left only the target name behind.
    EXPECT_EQ(FileSystem::List(temp.Path()), (std::vector<std::string>{"save"}));
    // A folder that does not exist: failure reported, nothing thrown.
    EXPECT_FALSE(FileSystem::WriteAtomic(temp.File("missing/save"), "x"));
}

// What a path may name besides a file: each is refused unread and logged, and none blocks
// (a FIFO without a writer would hold a plain open forever, /dev/zero never ends).
TEST(FileSystem, OnlyRegularFilesWithinTheirCapAreRead) {
    TempFolder temp;
    const std::string fifo = temp.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = temp.File("zero");
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string folder = temp.File("folder");
    FileSystem::MakeFolders(folder);
    const std::string big = temp.File("big");
    FileSystem::WriteText(big, std::string(2000, 'b'));
    const std::string linked = temp.File("linked");
    std::filesystem::create_symlink(big, linked);
    struct Case {
        const char* what;
        std::string path;
        size_t cap;
        bool read;
        const char* logged;
    };
    // The cap is inclusive: the file of 2000 bytes is refused at 1999 and read at 2000. Links are
    // judged by what they lead to, so one to a file is read and one to a device is not.
    const Case cases[] = {
        {"a FIFO", fifo, 1000, false, "not a regular file"},
        {"a link to /dev/zero", zero, 1000, false, "not a regular file"},
        {"a folder", folder, 1000, false, "it is a folder"},
        {"a file over the cap", big, 1999, false, "larger than 1999 bytes"},
        {"a file at the cap", big, 2000, true, ""},
        {"a link to a file", linked, 2000, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        auto text = FileSystem::ReadText(c.path, c.cap);
        EXPECT_EQ(text.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(text->size(), 2000u);
            EXPECT_FALSE(log.HasError());
        } else {
            EXPECT_TRUE(log.Contains(c.logged));
            // A tail has no cap on the file's size, so the big file that ReadText refuses still
            // yields its last 10 bytes; the other refused paths yield nothing.
            EXPECT_EQ(FileSystem::ReadTail(c.path, 10).has_value(), c.path == big);
            EXPECT_FALSE(FileSystem::ReadLines(c.path, c.cap).has_value());
        }
    }
    CapturedLog log;
    EXPECT_FALSE(FileSystem::ReadText(temp.File("missing")).has_value());
    EXPECT_TRUE(log.messages.empty()); // a missing file is an ordinary answer
}

TEST(FileSystem, ATailIsTheLastBytesOfTheFile) {
    TempFolder temp;
    const std::string file = temp.File("log");
    FileSystem::WriteText(file, "0123456789");
    EXPECT_EQ(*FileSystem::ReadTail(file, 4), "6789");
    // Asking for more bytes than the file holds gives the whole file and is not an error.
    EXPECT_EQ(*FileSystem::ReadTail(file, 100), "0123456789");
    EXPECT_EQ(FileSystem::RegularFileSize(file), 10u);
    EXPECT_FALSE(FileSystem::RegularFileSize(temp.Path()).has_value());
}

TEST(FileSystem, AnAtomicWriteGivesTheAskedPermissions) {
    TempFolder temp;
    const std::string file = temp.File("private");
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "secret", 0600));
    EXPECT_EQ(FileSystem::Permissions(file), 0600u);
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "open"));
    // Only the owner's read and write bits are compared, since the rest may depend on the
    // process's umask: 0644 and 0600 both pass.
    EXPECT_EQ(*FileSystem::Permissions(file) & 0600u, 0600u);
    EXPECT_FALSE(FileSystem::Permissions(temp.File("missing")).has_value());
}

TEST(FileSystem, DataFolderOverrideThenEnvironment) {
    TempFolder temp;
    // The trailing slash is dropped from the stored path, and the folder is there once
    // DataFolder() has been asked for.
    FileSystem::SetDataFolder(temp.File("override/"));
    EXPECT_EQ(FileSystem::DataFolder(), temp.File("override"));
    EXPECT_TRUE(FileSystem::IsFolder(temp.File("override")));

    // The override has to go first, so that the next lookup takes the folder from the environment.
    FileSystem::ClearDataFolder();
    setenv("KORVEL_DATA_DIR", temp.File("env").c_str(), 1);
    EXPECT_EQ(FileSystem::DataFolder(), temp.File("env"));
    unsetenv("KORVEL_DATA_DIR");
    // Forgets the folder found through the variable as well, since it lies inside a temporary
    // folder that goes with this test.
    FileSystem::ClearDataFolder();
}

} // namespace
} // namespace korvel
