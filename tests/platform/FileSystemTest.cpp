/*
 * Checks FileSystem against real files in a temporary folder: whole-file reads and writes, atomic
 * replacement and the choice of the data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

TEST(FileSystem, WholeFilesLinesFoldersAndDelete) {
    TempFolder temp;
    std::string nested = FileSystem::Join(temp.Path(), "a/b");
    ASSERT_TRUE(FileSystem::MakeFolders(nested));
    std::string file = FileSystem::Join(nested, "x.txt");
    EXPECT_FALSE(FileSystem::ReadText(file).has_value());
    // The length is given because the text holds a zero byte: 5 + 4 + 1 + 5 = 15.
    ASSERT_TRUE(FileSystem::WriteText(file, std::string("one\r\ntwo\n\0three", 15)));
    EXPECT_EQ(FileSystem::ReadText(file)->size(), 15u); // binary-safe
    ASSERT_TRUE(FileSystem::WriteLines(file, {"one", "two"}));
    EXPECT_EQ(*FileSystem::ReadLines(file), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(FileSystem::AppendText(file, "three\n"));
    // Three lines and not two, because WriteLines ends its last line too; otherwise the text would
    // join up as twothree.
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
    // A leftover temporary file would show up in this list.
    EXPECT_EQ(FileSystem::List(temp.Path()), (std::vector<std::string>{"save"}));
    // A folder that does not exist: failure reported, nothing thrown.
    EXPECT_FALSE(FileSystem::WriteAtomic(temp.File("missing/save"), "x"));
}

TEST(FileSystem, DataFolderOverrideThenEnvironment) {
    TempFolder temp;
    FileSystem::SetDataFolder(temp.File("override/"));
    // The trailing slash is dropped, and the folder is made on the way.
    EXPECT_EQ(FileSystem::DataFolder(), temp.File("override"));
    EXPECT_TRUE(FileSystem::IsFolder(temp.File("override")));

    // An override would win over the variable, so it is cleared first.
    FileSystem::ClearDataFolder();
    setenv("KORVEL_DATA_DIR", temp.File("env").c_str(), 1);
    EXPECT_EQ(FileSystem::DataFolder(), temp.File("env"));
    unsetenv("KORVEL_DATA_DIR");
    // The data folder is process-wide state, and later tests must not inherit this one.
    FileSystem::ClearDataFolder();
}

} // namespace
} // namespace korvel
