#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The program's texts in the user's language. English is written in the code and is the
// default; every other language comes from a catalogue that the build compiles from
// po/<language>.po with GNU gettext's msgfmt and embeds in the program (binary .mo
// format), so that the desktop and the browser edition find the same texts.

// Marks a text for the catalogue (xgettext --keyword=N_) where it is stored untranslated,
// as in the menu and dialog resources; tr() translates it where it is shown.
#define N_(text) text

// The language of the texts: "en" or the language of an embedded catalogue ("de").
const std::string& currentLanguage();
// Switches the texts to `language`; false, and nothing changed, where there is no such
// catalogue. "en" is always there.
bool setLanguage(std::string_view language);

// The language the environment asks for, by gettext's rules: the locale is the first set
// of LC_ALL, LC_MESSAGES and LANG; where it is "C", "C.UTF-8", "POSIX" or none the texts
// stay English. Otherwise LANGUAGE, a colon-separated list of languages, is tried in
// order where it is set, else the locale's own language ("de_AT.UTF-8" is "de"); the
// first that is English or has a catalogue wins, and English where none does.
std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// `english` in the current language; `english` itself where the catalogue lacks it. The
// text returned lives as long as the program.
const char* tr(const char* english);
std::string tr(const std::string& english);
// tr(pattern) with %1, %2, ... replaced by the arguments, in one pass: the arguments
// are never read for marks.
std::string trArgs(const char* pattern, std::initializer_list<std::string> arguments);

// The system's message for the error number `error` (errno), in the current language
// where the system has that language's messages (a locale of it is installed), in
// English otherwise; never in the locale's language when the program speaks another.
std::string systemReason(int error);

// A number as printf writes it ("12.34", "   0.69"), with the current language's
// decimal separator: the comma in German.
std::string localNumber(std::string formatted);

// The catalogues the program embeds: the .mo file of `language`, or empty. Defined by
// the build (resources/), from po/*.po.
std::span<const unsigned char> embeddedCatalogue(std::string_view language);
