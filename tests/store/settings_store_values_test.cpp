/*
 * Checks what SettingsStore hands back for integers, floats and texts, and where it keeps its
 * file. The value tests share a fixture that supplies a temporary directory. Those about
 * durability write through one store, let it go out of scope, then read through a second store on
 * the same directory, so the answers must come from what was kept there. The reads pass defaults
 * that differ from the stored values, which makes a lost value visible. The location tests steer
 * the store through environment variables instead, and a scoped guard puts those back afterwards.
 */
#include "platform/store/settings_store.h"

#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace drav {
namespace {

class SettingsStoreValues : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so no test sees keys left by another.
    // The directory outlives the test body, so stores declared there are destroyed before it is
    // removed.
    test::TempDir dir;
};

TEST_F(SettingsStoreValues, AbsentKeysReadAsDefaults) {
    SettingsStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("CoinsDRAV"));
    EXPECT_EQ(store.GetInt("CoinsDRAV"), 0);
    // Comparing bits pins the default to positive zero; a plain comparison would also accept
    // -0.0f.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("Speed_Views")), 0u);
    EXPECT_EQ(store.GetString("Lang"), "");
    EXPECT_EQ(store.GetInt("CoinsDRAV", 7), 7);
    EXPECT_EQ(store.GetFloat("Speed_Views", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Lang", "EN"), "EN");
    // Checked last, after reads both with and without an explicit default.
    EXPECT_FALSE(store.HasKey("CoinsDRAV")) << "reading must not create the key";
}

TEST_F(SettingsStoreValues, IntegersRoundTripAcrossReopen) {
    const std::vector<std::int32_t> values = {0,
                                              1,
                                              -1,
                                              250,
                                              -123456789,
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()};
    {
        // This store is destroyed at the end of the block, before the second one opens the same
        // directory.
        SettingsStore store(dir.Path());
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.SetInt("int" + std::to_string(i), values[i]);
        }
    }
    SettingsStore store(dir.Path());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 42 is not among the values, so a key that was lost cannot pass by returning the default.
        // With a default of 0 the first entry could.
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), values[i]) << "value " << values[i];
    }
}

TEST_F(SettingsStoreValues, FloatsRoundTripBitExact) {
    // The list goes for values that a detour through decimal text or a wider type could alter: the
    // sign of zero, the smallest denormal, infinities and NaN payload bits.
    const std::vector<float> values = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        -273.15f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(0x7fc12345u),  // quiet NaN with a payload
        std::bit_cast<float>(0xffc00001u),  // negative quiet NaN
    };
    {
        SettingsStore store(dir.Path());
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.SetFloat("float" + std::to_string(i), values[i]);
        }
    }
    SettingsStore store(dir.Path());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bits are compared because a NaN is unequal even to itself, while -0.0f equals 0.0f, so
        // float comparison would reject a correct NaN and miss a lost sign.
        const std::uint32_t expected = std::bit_cast<std::uint32_t>(values[i]);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("float" + std::to_string(i), 9.0f)),
                  expected)
            << std::hex << "bits 0x" << expected;
    }
}

TEST_F(SettingsStoreValues, TextsRoundTripByteExact) {
    // The entry with an embedded NUL needs its explicit length of 10 (3 + 1 + 6); built from the
    // bare literal, it would stop after "nul".
    const std::vector<std::string> values = {
        "",
        "EN",
        "Guest_4242",
        "Привет, товарищ",       // Cyrillic
        "こんにちは、カタカナ",  // hiragana and katakana
        "안녕하세요",            // hangul
        "Zażółć gęślą jaźń",     // Polish
        "snow ❄ 🎯",              // symbols outside the basic plane
        std::string("nul\0inside", 10),
        std::string(100000, 'x'),
    };
    {
        SettingsStore store(dir.Path());
        for (std::size_t i = 0; i < values.size(); ++i) {
            store.SetString("text" + std::to_string(i), values[i]);
        }
    }
    SettingsStore store(dir.Path());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("text index " + std::to_string(i));
        // Asserts presence separately from content, which matters for index 0: its stored text is
        // empty, yet the key must exist.
        EXPECT_TRUE(store.HasKey("text" + std::to_string(i)));
        EXPECT_EQ(store.GetString("text" + std::to_string(i), "fallback"), values[i]);
    }
}

TEST_F(SettingsStoreValues, KeysAreDataNeverSql) {
    // Quotes, comment marks and wildcards would change a statement if a key were pasted into it.
    // The empty string is a key like the others here.
    const std::vector<std::string> keys = {
        "plain",
        "it's",
        "\"double\"",
        "x'); DROP TABLE settings; --",
        "' OR '1'='1",
        "k\"; DELETE FROM settings WHERE \"1\"=\"1",
        "Robert'); UPDATE settings SET value = 0; --",
        "%_*?",
        "ключ",
        "",
    };
    SettingsStore store(dir.Path());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Values start at 100 so that none equals 0, the result for an absent key. The first key
        // holds 100 and the tenth 109.
        store.SetInt(keys[i], static_cast<std::int32_t>(i) + 100);
    }
    // Reading starts after all writes are done, so a key that overwrote or removed an earlier one
    // shows up here.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<std::int32_t>(i) + 100) << "key " << keys[i];
    }
    // Neither of these was written; they would appear if a longer key had been cut at its quote or
    // reduced to it.
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(store.HasKey("'"));
}

// A key holds one value of one kind; asking for another kind gives that kind's default.
TEST_F(SettingsStoreValues, OtherKindReadsAsDefault) {
    SettingsStore store(dir.Path());
    store.SetInt("CoinsDRAV", 500);
    store.SetFloat("Speed_Views", 1.5f);
    store.SetString("Lang", "RU");

    // No conversion takes place: the stored 500 comes back neither as 500.0f nor as the text
    // "500".
    EXPECT_EQ(store.GetFloat("CoinsDRAV"), 0.0f);
    EXPECT_EQ(store.GetString("CoinsDRAV"), "");
    EXPECT_EQ(store.GetInt("Speed_Views"), 0);
    EXPECT_EQ(store.GetString("Speed_Views", "x"), "x");
    EXPECT_EQ(store.GetInt("Lang", -3), -3);
    EXPECT_EQ(store.GetFloat("Lang", 4.0f), 4.0f);
    // Reading a key as the wrong kind must leave it in place.
    for (const char* key : {"CoinsDRAV", "Speed_Views", "Lang"}) EXPECT_TRUE(store.HasKey(key));
}

TEST_F(SettingsStoreValues, LastWriteWinsEvenAcrossKinds) {
    {
        SettingsStore store(dir.Path());
        // Three writes go to one key, the last of another kind. After reopening, the float read
        // gives 450.5 and the integer read gives its default -1, so the earlier 450 must not
        // survive beside the float.
        store.SetInt("Renderdistance", 300);
        store.SetInt("Renderdistance", 450);
        store.SetFloat("Renderdistance", 450.5f);
        store.SetString("NickName", "first");
        store.SetString("NickName", "");
    }
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetFloat("Renderdistance"), 450.5f);
    EXPECT_EQ(store.GetInt("Renderdistance", -1), -1);
    // Writing an empty text stores a value rather than removing the key, so "unset" must not come
    // back.
    EXPECT_TRUE(store.HasKey("NickName"));
    EXPECT_EQ(store.GetString("NickName", "unset"), "");
}

// Saves and restores one environment variable around a test.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // A null result leaves saved_ empty, which keeps "was not set" apart from "was set to an
        // empty text". The value is copied because later changes to the environment may invalidate
        // the pointer.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() { Set(saved_); }
    void Set(const std::optional<std::string>& value) {
        if (value) {
            // The final 1 lets setenv replace an existing value; with 0 the old one would stay.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SettingsStoreLocation, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME is used as it stands. Unset, empty and relative values all fall
    // back to .local/share under HOME.
    const std::vector<Case> cases = {
        {"/srv/data", "/srv/data/drav617"},
        {std::nullopt, "/home/player/.local/share/drav617"},
        {"", "/home/player/.local/share/drav617"},
        {"relative/data", "/home/player/.local/share/drav617"},
    };
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    // Fixing HOME makes the fallback path the same on every machine.
    home.Set("/home/player");
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        EXPECT_EQ(SettingsStore::DefaultDataDir(), c.expected)
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
    }
}

TEST(SettingsStoreLocation, DefaultConstructorUsesDataHome) {
    // Declared first and so destroyed last: the store goes, then the variable is restored, then
    // the directory is removed.
    test::TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME");
    // Must come before the store is constructed, since the default constructor takes its location
    // from the environment.
    xdg.Set(dir.Path().string());
    SettingsStore store;
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), dir.Path() / "drav617" / "settings.db");
    // Writing first means the check below holds whether the file appears on opening or on the
    // first write.
    store.SetInt("Complite", 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "drav617" / "settings.db"));
}

}  // namespace
}  // namespace drav
