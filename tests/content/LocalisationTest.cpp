#include "content/ContentTest.h"
#include "content/locale/LocaleManager.h"
#include "core/util/RuntimeUtilitly.h"
#include "engine/script/LuaEnvironment.h"

namespace Test {
namespace {

using namespace Engine;
using namespace std::string_literals;
using testing::HasSubstr;
using VEXA::Locale::LocaleManager;

class Localisation : public ContentTest {
protected:
    /// Without scripts there are no preferences, and so no language to begin with.
    LocaleManager& BootIn(const std::string& language) {
        Author("Assets/Data/Localization/localization_chs.locale.json", R"({"Hello": "你好", "Empty": ""})");
        Author("Assets/Data/Localization/localization_en.locale.json", R"({"Loot": "{1} found {0} {{gold}}"})");
        Boot();
        auto& locale = StartManager<LocaleManager>();
        EXPECT_EQ(log.TakeErrors("localization data for language  not found"), 1);
        LocaleManager::SetLanguage(language);
        locale.LoadData();
        return locale;
    }
};

TEST_F(Localisation, AMissingKeyGivesItselfAndAMissingHashNone) {
    const LocaleManager& locale = BootIn("chs");
    EXPECT_EQ(locale.GetString("Hello"), "你好");
    EXPECT_EQ(locale.GetString(VEXA::Utility::RuntimeUtilitly::CalculateHash("Empty")), "");
    EXPECT_EQ(locale.GetString(1u), std::nullopt);
    EXPECT_EQ(locale.GetStringFormat("Loot", 1), "Loot");
    EXPECT_EQ(log.Take(LogChannel::Warning, "Missing localization: Loot"), 1);
}

TEST_F(Localisation, AnotherLanguageReplacesTheTextsOnlyWhenItHasAFile) {
    LocaleManager& locale = BootIn("chs");
    LocaleManager::SetLanguage("fr");
    locale.LoadData();
    EXPECT_EQ(log.TakeErrors("localization data for language fr not found"), 1);
    EXPECT_TRUE(locale.IsExist("Hello"));
    EXPECT_EQ(LocaleManager::GetSubstitutePath("a/b/c.ab"), "a/b/i18n/fr/c.ab");
    EXPECT_EQ(LocaleManager::GetSubstitutePath("c.ab"), "i18n/fr/c.ab");
    EXPECT_EQ(LocaleManager::GetSubstitutePath(""), std::nullopt);

    LuaEnvironment().DoString(R"(
        local Locale = Host.VEXA.Locale.LocaleManager
        Locale.Language = "en"
        Locale.Instance:LoadData()
        assert(not Locale.Instance:IsExist("Hello") and Locale.Instance:GetString(1) == nil)
        assert(Locale.Instance:GetStringFormat("Loot", 3, "Ann") == "Ann found 3 {gold}")
        assert(Locale.Instance:FormatString("[{0}|{1}]", nil, 2.5) == "[|2.5]"))");
}

TEST_F(Localisation, AFaultyPlaceholderIsAnError) {
    const LocaleManager& locale = BootIn("en");
    EXPECT_EQ(locale.GetStringFormat("{{{0}}}{0}", "a"), "{a}a");
    for (const char* text : {"{", "}", "{}", "{0", "{a}", "{-0}", "{0}}", "{1}", "{99999999999999999999}"})
        EXPECT_THAT(FailureOf([&] { locale.GetStringFormat(text, "a"); }), HasSubstr(text));
}

TEST_F(Localisation, AMalformedFileIsNamedAndItsEarlierTextsStay) {
    const Bytes first = "\1\0\0\0\2\0\0\0hi"s;
    for (const Bytes& second : {"\2\0\0"s, "\2\0\0\0\5\0\0\0cut"s, "\2\0\0\0\xff\xff\xff\xff"s, first}) {
        Author("Assets/Data/Localization/localization_xx.bytes", first + second);
        EXPECT_THAT(FailureOf([&] { BootIn("xx"); }), HasSubstr("localization_xx': record 2"));
        EXPECT_EQ(LocaleManager::Instance()->GetString(1u), "hi");
        EXPECT_FALSE(LocaleManager::Instance()->IsExist(2u));
    }
}

} // namespace
} // namespace Test
