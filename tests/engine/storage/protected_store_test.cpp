#include "engine/storage/protected_store.hpp"

#include "engine/storage/file_io.hpp"
#include "engine/storage/file_search.hpp"
#include "tests/engine/storage/temp_folder.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ProtectedStoreTest : public ::testing::Test {
protected:
    ProtectedStore make(const std::string& key = std::string(default_store_key)) {
        return ProtectedStore(path, [this](const std::string& line) { log.push_back(line); }, key);
    }
    std::vector<std::string> files() const { return find_files(folder.str(), "*"); }

    storage_test::TempFolder folder;
    std::string path = folder.file("productionsave.kiv");
    std::vector<std::string> log;
    const StoreMap first = {{"a01.alv", 2}, {"b01.blv", 2}};
    const StoreMap second = {{"a01.alv", 3}, {"a02.alv", 2}, {"b01.blv", 2}};
};

TEST_F(ProtectedStoreTest, RoundTripKeepsKeysAndNumbers) {
    const StoreMap odd = {{"", 0}, {"a01.alv", 5}, {"with space=and%", -0.125}, {"\xc3\xa9t\xc3\xa9\n", 1e300}};
    auto store = make();
    ASSERT_TRUE(store.save(odd));
    const StoreResult result = make().load();
    EXPECT_EQ(result.outcome, StoreLoad::loaded);
    EXPECT_EQ(result.values, odd);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(files(), std::vector<std::string>{"productionsave.kiv"});
}

TEST_F(ProtectedStoreTest, FilesSealedEarlierStillVerify) {
    // A progress file as the game has always written it with the default
    // key; its mac was worked out independently of the game's code.
    const std::string stored =
        "blockwright-store 1\na01.alv=3\na02.alv=2\nb01.blv=2\n"
        "mac=1a797f4d6a9f3d94074514b7222bd3cd997a93f61ff2eb75e95412a25b92f7e1\n";
    EXPECT_EQ(ProtectedStore::encode(second, default_store_key), stored);
    ASSERT_TRUE(write_file_atomic(path, stored));
    const StoreResult result = make().load();
    EXPECT_EQ(result.outcome, StoreLoad::loaded);
    EXPECT_EQ(result.values, second);
}

TEST_F(ProtectedStoreTest, NoFileAtAll) {
    const StoreResult result = make().load();
    EXPECT_EQ(result.outcome, StoreLoad::no_file);
    EXPECT_TRUE(result.values.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(ProtectedStoreTest, EverySaveKeepsThePreviousGoodCopy) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    ASSERT_TRUE(store.save(second));
    EXPECT_EQ(ProtectedStore::decode(*read_file(store.backup_path()), default_store_key), first);
    ASSERT_TRUE(store.save(second));  // unchanged map: the backup stays one step behind
    EXPECT_EQ(ProtectedStore::decode(*read_file(store.backup_path()), default_store_key), first);
}

TEST_F(ProtectedStoreTest, TamperedFileIsKeptAsideAndTheBackupUsed) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    ASSERT_TRUE(store.save(second));
    std::string text = *read_file(path);
    const std::string tampered_text = text.replace(text.find("a01.alv=3"), 9, "a01.alv=5");
    ASSERT_TRUE(write_file_atomic(path, tampered_text));

    const StoreResult result = store.load();
    EXPECT_EQ(result.outcome, StoreLoad::recovered_from_backup);
    EXPECT_EQ(result.values, first);
    EXPECT_EQ(*read_file(path + ".damaged-1"), tampered_text);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("productionsave.kiv.damaged-1"), std::string::npos) << log[0];
    // The good copy is back in place for the next start.
    EXPECT_EQ(make().load().outcome, StoreLoad::loaded);

    // A second damaged file does not overwrite the first one kept aside.
    ASSERT_TRUE(write_file_atomic(path, "garbage"));
    EXPECT_EQ(store.load().outcome, StoreLoad::recovered_from_backup);
    EXPECT_EQ(*read_file(path + ".damaged-2"), "garbage");
    EXPECT_EQ(*read_file(path + ".damaged-1"), tampered_text);
}

TEST_F(ProtectedStoreTest, DamageOfEveryKindIsNoticed) {
    ASSERT_TRUE(make().save(second));
    const std::string good = *read_file(path);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"mac removed", good.substr(0, good.find("mac="))},
        {"entry added", "a03.alv=3\n" + good},
        {"binary", std::string("\0\x01\x02\xff", 4)},
        {"mac flipped", good.substr(0, good.size() - 3) + (good[good.size() - 3] == '0' ? "1" : "0") + good.substr(good.size() - 2)},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(ProtectedStore::decode(text, default_store_key)) << what;
    EXPECT_TRUE(ProtectedStore::decode(good, default_store_key));
    EXPECT_FALSE(ProtectedStore::decode(good, "another key"));
}

TEST_F(ProtectedStoreTest, KeySettingSealsTheFile) {
    ASSERT_TRUE(make("setting-one").save(first));
    EXPECT_EQ(make("setting-one").load().outcome, StoreLoad::loaded);
    // Read under another key the file looks forged, and there is no backup.
    const StoreResult result = make("setting-two").load();
    EXPECT_EQ(result.outcome, StoreLoad::no_file);
    EXPECT_TRUE(file_exists(path + ".damaged-1"));
    EXPECT_FALSE(file_exists(path));
}

TEST_F(ProtectedStoreTest, NoGoodCopyLeftGivesNoFileAndKeepsBoth) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    ASSERT_TRUE(store.save(second));
    ASSERT_TRUE(write_file_atomic(path, "junk main"));
    ASSERT_TRUE(write_file_atomic(store.backup_path(), "junk backup"));

    const StoreResult result = store.load();
    EXPECT_EQ(result.outcome, StoreLoad::no_file);
    EXPECT_TRUE(result.values.empty());
    EXPECT_EQ(files(), (std::vector<std::string>{"productionsave.kiv.bak.damaged-1", "productionsave.kiv.damaged-1"}));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ProtectedStoreTest, SavingOverADamagedFileKeepsItAside) {
    ASSERT_TRUE(write_file_atomic(path, "not ours"));
    auto store = make();
    ASSERT_TRUE(store.save(first));
    EXPECT_EQ(*read_file(path + ".damaged-1"), "not ours");
    EXPECT_FALSE(file_exists(store.backup_path()));  // a damaged file is no good copy
    EXPECT_EQ(store.load().values, first);

    // Nor is a damaged backup written over.
    ASSERT_TRUE(write_file_atomic(store.backup_path(), "old junk"));
    ASSERT_TRUE(store.save(second));
    EXPECT_EQ(*read_file(store.backup_path() + ".damaged-1"), "old junk");
    EXPECT_EQ(ProtectedStore::decode(*read_file(store.backup_path()), default_store_key), first);
}

TEST_F(ProtectedStoreTest, CrashBeforeTheRenameLosesNothing) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    // A crash after the temp file was written but before it was renamed:
    // a half-written temp file next to the intact old file.
    const std::string half = ProtectedStore::encode(second, default_store_key).substr(0, 20);
    ASSERT_TRUE(write_file_atomic(path + ".x", half));
    ASSERT_TRUE(rename_file(path + ".x", path + ".tmp-Qx81zz"));

    EXPECT_EQ(store.load().outcome, StoreLoad::loaded);
    EXPECT_EQ(store.load().values, first);
    ASSERT_TRUE(store.save(second));
    EXPECT_EQ(store.load().values, second);
    EXPECT_TRUE(log.empty());
}

TEST_F(ProtectedStoreTest, CrashBetweenBackupAndNewFileLosesNothing) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    // The backup is written before the main file is replaced; a crash in
    // between leaves both holding the old map.
    ASSERT_TRUE(write_file_atomic(store.backup_path(), *read_file(path)));
    EXPECT_EQ(store.load().values, first);
    // A lost main file (the user deleted it) comes back from the backup.
    ASSERT_TRUE(delete_file(path));
    EXPECT_EQ(store.load().outcome, StoreLoad::recovered_from_backup);
    EXPECT_TRUE(file_exists(path));
}

TEST_F(ProtectedStoreTest, EraseRemovesEveryCopy) {
    auto store = make();
    ASSERT_TRUE(store.save(first));
    ASSERT_TRUE(store.save(second));
    // Leftovers of crashed writes go too, under old and new names.
    ASSERT_TRUE(write_file_atomic(path + ".x", "leftover"));
    ASSERT_TRUE(rename_file(path + ".x", path + ".tmp"));
    ASSERT_TRUE(write_file_atomic(path + ".x", "leftover"));
    ASSERT_TRUE(rename_file(path + ".x", store.backup_path() + ".tmp-9Ab3kL"));
    EXPECT_TRUE(store.exists());
    EXPECT_TRUE(store.erase());
    EXPECT_FALSE(store.exists());
    EXPECT_EQ(store.load().outcome, StoreLoad::no_file);
    EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace engine
