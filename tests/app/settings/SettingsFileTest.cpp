/*
 * Tests a JSON settings file that loads into an object and saves back through a temporary file
 * that is renamed over the target. load gives an empty object when the file is missing or holds a
 * document that is not an object. For a file that is unreadable, malformed or holds values it
 * rejects, load also prints a warning naming the path and keeps the file as a .bak backup. save
 * writes pretty JSON with four-space indentation and stays silent when it fails. Temporary names
 * carry the writer's process id and a counter, and the next save removes old ones left by writers
 * that have died.
 */
#include "app/settings/SettingsFile.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using nlohmann::json;

TEST(SettingsFile, MissingFileGivesAnEmptyObject) {
    testsupport::TempFolder folder;
    const json settings = tarsk::SettingsFile(folder / "settings.json").load();
    EXPECT_EQ(settings, json::object());
}

TEST(SettingsFile, RoundTripKeepsKeysTheGameDoesNotKnow) {
    testsupport::TempFolder folder;
    folder.write("settings.json", R"({"background_music_volume": 35.5, "window": {"scale": [2, 3]}})");
    tarsk::SettingsFile file(folder / "settings.json");
    json settings = file.load();
    EXPECT_EQ(settings["window"], json::parse(R"({"scale": [2, 3]})"));
    settings["background_music_volume"] = 60.0;
    file.save(settings);
    // Only the changed key differs, and the window object the game never touched is written back
    // unchanged.
    EXPECT_EQ(file.load(), json::parse(R"({"background_music_volume": 60.0, "window": {"scale": [2, 3]}})"));
}

TEST(SettingsFile, WritesPrettyWithFourSpaces) {
    testsupport::TempFolder folder;
    tarsk::SettingsFile file(folder / "settings.json");
    file.save(json{{"background_music_volume", 50.0}});
    // Four-space indentation with no trailing newline.
    EXPECT_EQ(folder.read("settings.json"), "{\n    \"background_music_volume\": 50.0\n}");
    file.save(json::object());
    // An empty object is written as {} on one line.
    EXPECT_EQ(folder.read("settings.json"), "{}");
}

TEST(SettingsFile, DocumentsOtherThanObjectsCountAsNoSettings) {
    testsupport::TempFolder folder;
    tarsk::SettingsFile file(folder / "settings.json");
    for (const char* text : {"[1, 2, 3]", "42", "null", "\"loud\""}) {
        folder.write("settings.json", text);
        // Each of these parses as JSON but is not an object, so load treats it as holding no
        // settings.
        EXPECT_EQ(file.load(), json::object()) << text;
        // Nothing was wrong with the file as JSON: it stays where it is, without a backup.
        EXPECT_FALSE(std::filesystem::exists(file.getBackupPath())) << text;
    }
}

TEST(SettingsFile, InvalidJsonStartsEmptyAndKeepsTheBrokenFileAsBackup) {
    testsupport::TempFolder folder;
    // The // comment makes the text invalid for the JSON parser.
    const std::string broken = "{\"background_music_volume\": 40, // comment\n}";
    folder.write("settings.json", broken);
    tarsk::SettingsFile file(folder / "settings.json");
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.load(), json::object());
    const std::string said = testing::internal::GetCapturedStdout();
    // The warning names the file so the user can find it.
    EXPECT_NE(said.find("settings.json"), std::string::npos) << said;
    EXPECT_EQ(folder.read("settings.json.bak"), broken);

    file.save(json{{"background_music_volume", 40.0}});
    EXPECT_EQ(file.load(), json::parse(R"({"background_music_volume": 40.0})"));
    // Saving afterwards writes a new settings.json and leaves the backup of the broken text as it
    // was.
    EXPECT_EQ(folder.read("settings.json.bak"), broken);
}

TEST(SettingsFile, UnusableValuesOrNestingStartWithDefaultsAndKeepTheFileAsBackup) {
    testsupport::TempFolder folder;
    tarsk::SettingsFile file(folder / "settings.json");
    // 20000 nested arrays, which load must refuse as nesting rather than accept.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // 1e400 overflows a double, a string or boolean volume has the wrong type, and the last text
    // nests 20000 arrays under a valid key.
    for (const std::string& text :
         {std::string(R"({"x": 1e400})"), std::string(R"({"background_music_volume": "loud"})"),
          std::string(R"({"background_music_volume": true})"),
          R"({"background_music_volume": 50, "deep": )" + deep + "}"}) {
        folder.write("settings.json", text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(file.load(), json::object()) << text.substr(0, 60);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("settings.json"), std::string::npos) << said;
        // Each rejected text is kept byte for byte as the backup, replacing the previous round's.
        EXPECT_EQ(folder.read("settings.json.bak"), text);
    }
}

TEST(SettingsFile, FailedWriteIsSilentAndLeavesNoTemporaryFile) {
    testsupport::TempFolder folder;
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(folder / "settings.json" / "inside");
    tarsk::SettingsFile file(folder / "settings.json");
    testing::internal::CaptureStdout();
    // save absorbs the failed rename: it throws nothing and prints nothing.
    EXPECT_NO_THROW(file.save(json{{"a", 1}}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.json"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    tarsk::SettingsFile nowhere(folder / "no" / "such" / "folder" / "settings.json");
    EXPECT_NO_THROW(nowhere.save(json{{"a", 1}}));
    // save does not create missing parent folders.
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST(SettingsFile, WhatStandsAtATemporaryNameIsNeitherFollowedNorReused) {
    testsupport::TempFolder folder;
    testsupport::TempFolder elsewhere;
    elsewhere.write("victim", "untouched");
    folder.write("settings.json", R"({"kept": true})");
    // A link at the name writers used to take, and a link, a folder and a FIFO at the names this
    // process tries first.
    const std::string taken = "settings.json.tmp-" + std::to_string(::getpid()) + "-";
    std::filesystem::create_symlink(elsewhere / "victim", folder / "settings.json.tmp");
    std::filesystem::create_symlink(elsewhere / "victim", folder / (taken + "0"));
    std::filesystem::create_directory(folder / (taken + "1"));
    ASSERT_EQ(::mkfifo((folder / (taken + "2")).c_str(), 0644), 0);
    tarsk::SettingsFile file(folder / "settings.json");
    file.save(json{{"kept", false}});
    // The link's target kept its text, so nothing was written through the symlink.
    EXPECT_EQ(elsewhere.read("victim"), "untouched");
    // symlink_status sees a regular file, so the rename replaced the directory entry itself, not
    // what a link pointed to.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "settings.json")));
    EXPECT_EQ(file.load(), json::parse(R"({"kept": false})"));
}

TEST(SettingsFile, TemporariesOfWritersThatDiedGoWithTheNextWriteButNeverALiveOnes) {
    testsupport::TempFolder folder;
    testsupport::TempFolder elsewhere;
    elsewhere.write("victim", "untouched");
    // No process has an id past the kernel's largest; the parent of this one runs; this one
    // started after 2001. dead + "2" is fresh, as a live writer's that this process cannot see.
    const std::string dead = "settings.json.tmp-2147483647-", other = "other.json.tmp-2147483647-0",
                      running = "settings.json.tmp-" + std::to_string(::getppid()) + "-0",
                      mine = "settings.json.tmp-" + std::to_string(::getpid()) + "-7";
    std::filesystem::create_symlink(elsewhere / "victim", folder / (dead + "1"));
    // Sets access and modification times to 1'000'000'000 seconds after the epoch, which makes the
    // files old.
    const timespec in2001[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    for (const std::string& name : {dead + "0", dead + "1", running, mine, other}) {
        if (name != dead + "1")
            folder.write(name, "{");
        // AT_SYMLINK_NOFOLLOW sets the link's own times for dead + "1" and leaves the victim
        // alone.
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), in2001, AT_SYMLINK_NOFOLLOW), 0) << name;
    }
    // Written after the times were set, so it stays recent and counts as possibly still in use.
    folder.write(dead + "2", "{");
    tarsk::SettingsFile(folder / "settings.json").save(json{{"a", 1}});
    // Removed: the old temporaries of the dead pid, including the link but not its target, and
    // this process's own stale one.
    for (const std::string& gone : {dead + "0", dead + "1", mine})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / gone))) << gone;
    // Kept: the recent one, the running process's one and the one for another file name.
    for (const std::string& kept : {dead + "2", running, other})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
    EXPECT_EQ(elsewhere.read("victim"), "untouched");
}

TEST(SettingsFile, FilesThatCannotBeReadGiveDefaultsAWarningAndABackupWithoutBlocking) {
    testsupport::TempFolder folder;
    tarsk::SettingsFile file(folder / "settings.json");
    // 1 MiB of padding plus the 11 characters around it makes 1048587 bytes, which is 11 over the
    // 1048576 limit.
    const std::string large = R"({"pad": ")" + std::string(1 << 20, ' ') + "\"}";
    const std::vector<std::pair<std::function<void()>, std::string>> odd = {
        {[&] { std::filesystem::create_directories(folder / "settings.json" / "inside"); }, "it is a folder"},
        {[&] { ASSERT_EQ(::mkfifo((folder / "settings.json").c_str(), 0600), 0); }, "it is a pipe (FIFO)"},
        {[&] { std::filesystem::create_symlink("/dev/zero", folder / "settings.json"); }, "it is a device"},
        {[&] { std::filesystem::create_symlink("settings.json", folder / "settings.json"); },
         "Too many levels of symbolic links"},
        {[&] { folder.write("settings.json", large); },
         "it holds 1048587 bytes, more than the 1048576 bytes allowed"},
    };
    // Each round makes one kind of unreadable entry, checks the warning, the backup and a working
    // save and load, then clears both paths for the next round.
    for (const auto& [make, reason] : odd) {
        make();
        testing::internal::CaptureStdout();
        EXPECT_EQ(file.load(), json::object()) << reason;
        const std::string said = testing::internal::GetCapturedStdout();
        // The message has the form cannot read <path>: <reason>, where the reason is the system's
        // error text or the size check.
        EXPECT_NE(said.find("cannot read " + (folder / "settings.json").string() + ": " + reason),
                  std::string::npos)
            << said;
        // symlink_status makes a backup that is itself a link still count as existing.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file.getBackupPath())));
        // save succeeds once the odd entry has been moved aside as the backup.
        file.save(json{{"background_music_volume", 30.0}});
        EXPECT_EQ(file.load(), json::parse(R"({"background_music_volume": 30.0})")) << reason;
        std::filesystem::remove_all(folder / "settings.json");
        std::filesystem::remove_all(file.getBackupPath());
    }
    // Without a place for the backup the broken file stays as it is at exit.
    std::filesystem::create_directories(file.getBackupPath() / "taken");
    folder.write("settings.json", "{ broken");
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.load(), json::object());
    // Discards the warning, since only the file's state matters here.
    testing::internal::GetCapturedStdout();
    file.save(json{{"background_music_volume", 30.0}});
    // With no backup made, save leaves the broken file in place instead of overwriting it.
    EXPECT_EQ(folder.read("settings.json"), "{ broken");
}

} // namespace
