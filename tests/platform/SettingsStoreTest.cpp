/*
 * Checks what a settings store keeps on disk and how it copes with a file it cannot use. A store
 * loads its file when constructed and writes it on Save, so a restart is played by building
 * another store on the same path, and saved values are read back through such a fresh one. Where
 * loading should complain, a log subscription is held just around the constructor, so messages
 * from later calls are not counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

TEST(SettingsStore, ValuesSurviveARestartAfterSave) {
    TempFolder temp;
    std::string path = temp.File("settings.json");
    {
        // The inner scope destroys this store before the file is opened again. It is dirty at that
        // point, and the missing "unsaved" key below shows that destruction does not save.
        SettingsStore store(path);
        store.SetInt("sound", 0);
        store.SetString("last_version", "1.2.3");
        store.SetFloat("volume", 0.25f);
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("unsaved", 1); // never saved: lost on restart
    }
    SettingsStore again(path);
    // The default differs from the stored 0, so a lost value could not pass for a saved one.
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetString("last_version"), "1.2.3");
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.HasKey("unsaved"));
    // Wrong kind or missing key: the default.
    EXPECT_EQ(again.GetInt("last_version", 7), 7);
    EXPECT_EQ(again.GetString("sound", "d"), "d");
    EXPECT_EQ(again.GetInt("theme", 0), 0);
    again.DeleteAll();
    ASSERT_TRUE(again.Save());
    EXPECT_FALSE(SettingsStore(path).HasKey("sound"));
}

// /dev/zero or a huge file as the settings: refused unread, the settings start empty and the
// next save writes a real file in its place.
TEST(SettingsStore, ASpecialOrHugeFileIsRefusedUnread) {
    for (const char* what : {"/dev/zero", "huge"}) {
        SCOPED_TRACE(what);
        TempFolder temp;
        std::string path = temp.File("settings.json");
        // The padding alone is as long as the limit, so the whole file exceeds it. It is still
        // valid JSON with a "sound" key, so finding no such key shows it was not loaded.
        if (std::string(what) == "huge")
            FileSystem::WriteText(path, "{\"sound\":0,\"pad\":\"" +
                                            std::string(SettingsStore::MAX_FILE_BYTES, 'x') + "\"}");
        else
            std::filesystem::create_symlink(what, path);
        std::vector<std::string> logged;
        int token = LogStream::Subscribe([&](const LogMessage& m) { logged.push_back(m.text); });
        SettingsStore store(path);
        LogStream::Unsubscribe(token);
        EXPECT_FALSE(store.HasKey("sound"));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(path), std::string::npos);
        store.SetInt("sound", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(path).GetInt("sound", 0), 1);
    }
}

TEST(SettingsStore, CorruptFileIsLoggedKeptAsideAndTreatedAsEmpty) {
    // The folder is shared by all three passes, so each must replace the .corrupt copy of the pass
    // before.
    TempFolder temp;
    std::string path = temp.File("settings.json");
    // A cut-off object, valid JSON that is not an object, and bytes that are no JSON at all.
    for (const char* damaged : {"{\"sound\": 0,", "[1, 2]", "\x01\x02garbage"}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(FileSystem::WriteText(path, damaged));
        std::vector<LogMessage> errors;
        int token = LogStream::Subscribe([&](const LogMessage& m) {
            if (m.type == LogType::Error) errors.push_back(m);
        });
        SettingsStore store(path);
        LogStream::Unsubscribe(token);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("corrupt"), std::string::npos);
        // The first damaged text does hold a "sound" of 0; getting the default 1 shows that
        // nothing is salvaged from a half-read file.
        EXPECT_EQ(store.GetInt("sound", 1), 1);
        EXPECT_EQ(*FileSystem::ReadText(path + ".corrupt"), damaged);
        store.SetInt("sound", 0);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(path).GetInt("sound", 1), 0);
    }
}

// An integer the store cannot hold is ignored with a warning, not wrapped round to another value
// (9999999999 would read as 1410065407).
TEST(SettingsStore, IntegerPastItsRangeIsIgnored) {
    TempFolder temp;
    std::string path = temp.File("settings.json");
    ASSERT_TRUE(FileSystem::WriteText(path, R"({"theme": 9999999999, "sound": 0})"));
    std::vector<LogMessage> warnings;
    int token = LogStream::Subscribe([&](const LogMessage& m) {
        if (m.type == LogType::Warning) warnings.push_back(m);
    });
    SettingsStore store(path);
    LogStream::Unsubscribe(token);
    EXPECT_FALSE(store.HasKey("theme"));
    EXPECT_EQ(store.GetInt("theme", 0), 0);
    // The bad number costs only its own key: "sound" beside it still reads as 0, not the default
    // 1.
    EXPECT_EQ(store.GetInt("sound", 1), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("theme"), std::string::npos);
}

} // namespace
} // namespace korvel
