/*
 * Checks how the text language is chosen from locale variables, and how texts, numbers and
 * numbered marks come out once it is set. The choice is tested from a table of environments, read
 * through a lookup passed to the function instead of the process's own variables. The other tests
 * switch the language with setLanguage and read it back through tr and localNumber. That setting
 * outlives a test, so the fixture returns to English after each one.
 */
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { setLanguage("en"); }
};

struct LocaleCase {
    const char* name;
    // A name missing from the map stands for an unset variable, while one mapped to "" is set but
    // empty.
    std::map<std::string, std::string> environment;
    const char* language;
};

// In "fr:de_DE:en", fr has no catalogue and is passed over, then de_DE counts as German, so the
// result is de. A list with no usable entry ends in English and does not fall back to LANG:
// "fr:it" with a German LANG gives en.
const LocaleCase localeCases[] = {
    {"nothing_set", {}, "en"},
    {"german_locale", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"austrian_and_swiss_locales_are_german", {{"LANG", "de_AT.UTF-8"}, {"LC_MESSAGES", "de_CH"}}, "de"},
    {"bare_language", {{"LANG", "de"}}, "de"},
    {"english_locale", {{"LANG", "en_US.UTF-8"}}, "en"},
    {"language_without_catalogue", {{"LANG", "fr_FR.UTF-8"}}, "en"},
    {"lc_all_before_lc_messages_and_lang", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "de_DE"}}, "en"},
    {"lc_messages_before_lang", {{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
    {"empty_lc_all_is_unset", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
    {"language_list_before_locale", {{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}, "de"},
    {"first_language_with_texts", {{"LANGUAGE", "fr:de_DE:en"}, {"LANG", "en_US.UTF-8"}}, "de"},
    {"english_first_in_list", {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
    {"list_without_known_language", {{"LANGUAGE", "fr:it"}, {"LANG", "de_DE.UTF-8"}}, "en"},
    // The C locale keeps the texts English, whatever LANGUAGE says.
    {"c_locale_ignores_language", {{"LANGUAGE", "de"}, {"LANG", "C"}}, "en"},
    {"c_utf8_locale_ignores_language", {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, "en"},
    {"posix_locale_ignores_language", {{"LANGUAGE", "de"}, {"LC_MESSAGES", "POSIX"}}, "en"},
    {"no_locale_ignores_language", {{"LANGUAGE", "de"}}, "en"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LocaleRules : public TranslationTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleRules, PickTheLanguageAsGettextDoes)
{
    const auto& environment = GetParam().environment;
    // Keeps the contract of getenv: null when unset, otherwise a pointer into the table's string,
    // which outlives the call.
    const auto getenv = [&](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(languageFromEnvironment(getenv), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleRules, ::testing::ValuesIn(localeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TranslationTest, GermanComesFromTheCatalogueAndEnglishStaysAsWritten)
{
    EXPECT_EQ(currentLanguage(), "en");
    EXPECT_STREQ(tr("&File"), "&File");
    EXPECT_EQ(localNumber("  59.50"), "  59.50");

    ASSERT_TRUE(setLanguage("de"));
    EXPECT_EQ(currentLanguage(), "de");
    EXPECT_STREQ(tr("&File"), "&Datei");
    EXPECT_EQ(tr(std::string("&File")), "&Datei");
    // A text the catalogue lacks shows in English.
    const char* unknown = "no such text";
    // Both sides are plain pointers, so this compares addresses: tr must hand back the very
    // pointer it was given.
    EXPECT_EQ(tr(unknown), unknown);
    EXPECT_EQ(localNumber("  59.50 bit"), "  59,50 bit");

    // A language without a catalogue changes nothing.
    EXPECT_FALSE(setLanguage("fr"));
    EXPECT_EQ(currentLanguage(), "de");

    ASSERT_TRUE(setLanguage("en"));
    EXPECT_STREQ(tr("&File"), "&File");
}

TEST_F(TranslationTest, ArgumentsGoWhereTheTranslationPutsThem)
{
    EXPECT_EQ(trArgs("%1: takes no value, got '%2'", {"--demon", "x"}), "--demon: takes no value, got 'x'");
    EXPECT_EQ(trArgs("%2 before %1", {"a", "b"}), "b before a");
}

}  // namespace

TEST_F(TranslationTest, PlaceholdersAreFilledInOnePassWhateverTheArgumentsHold)
{
    // A path with a "%2" in it stays as it is, and the second mark takes the reason.
    EXPECT_EQ(trArgs("cannot write %1: %2", {"/tmp/100%2done", "Permission denied"}),
              "cannot write /tmp/100%2done: Permission denied");
    // The "%1" that arrives inside the first argument is not filled again, though the mark %1
    // itself may occur twice.
    EXPECT_EQ(trArgs("%2 before %1, %1 again", {"a%1", "b"}), "b before a%1, a%1 again");
    // A mark without an argument, and a lone percent sign, stay as written.
    EXPECT_EQ(trArgs("50% of %1 and %3", {"x"}), "50% of x and %3");
}
