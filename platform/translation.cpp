/*
 * Translates the program's English texts through gettext catalogues read in place from embedded
 * bytes. setLanguage chooses the language and points `catalogue` at its table, which is parsed
 * once per language and then kept; tr looks texts up there and falls back to the English it was
 * given. languageFromEnvironment only reports a choice, which takes effect once it is passed to
 * setLanguage. systemReason and localNumber depend on `language` itself, not on the catalogue.
 */
#include "platform/translation.h"

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <locale.h>
#include <map>
#include <unordered_map>

namespace {

// A compiled gettext catalogue: the table from English text to translated text of a .mo
// file, read in place.
class Catalogue {
public:
    explicit Catalogue(std::span<const unsigned char> mo) : mo_(mo)
    {
        // The header's seven 32-bit words take 28 bytes. A shorter file, or one with another magic
        // number, leaves the table empty, so each lookup falls back to English.
        if (mo.size() < 28) return;
        const std::uint32_t magic = word(0);
        // The magic number read backwards means the file has the other byte order. The flag must
        // be set before the words below are read, because word() swaps by it.
        if (magic == 0xde120495u) swapped_ = true;
        else if (magic != 0x950412deu) return;
        const std::uint32_t count = word(8), originals = word(12), translations = word(16);
        // Both tables hold 8 bytes per text, its length and then its offset, and share the index:
        // with originals at 28, entry 2 is read at 44.
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string_view original = entry(originals + 8 * i);
            const std::string_view translation = entry(translations + 8 * i);
            // The header (the empty text) and fuzzy or empty entries translate nothing.
            if (original.empty() || translation.empty() || original.data() == nullptr) continue;
            // Keys and values point into the file's bytes, so these must outlive the table. Of
            // duplicate originals the first stays.
            table_.emplace(original, translation.data());
        }
    }

    const char* find(std::string_view english) const
    {
        const auto it = table_.find(english);
        return it == table_.end() ? nullptr : it->second;
    }

private:
    std::uint32_t word(std::size_t offset) const
    {
        if (offset + 4 > mo_.size()) return 0;
        std::uint32_t w = 0;
        // memcpy because the offset need not be aligned for a 32-bit read.
        std::memcpy(&w, mo_.data() + offset, 4);
        return swapped_ ? __builtin_bswap32(w) : w;
    }

    // A string of the file, NUL-terminated there; an empty view where it does not fit.
    std::string_view entry(std::size_t offset) const
    {
        const std::uint32_t length = word(offset), start = word(offset + 4);
        // The NUL after the text must lie in the file too: 5 bytes at offset 100 need a file of at
        // least 106.
        if (std::size_t(start) + length >= mo_.size() || mo_[start + length] != 0) return {};
        return {reinterpret_cast<const char*>(mo_.data() + start), length};
    }

    std::span<const unsigned char> mo_;
    bool swapped_ = false;
    std::unordered_map<std::string_view, const char*> table_;
};

std::string language = "en";
const Catalogue* catalogue = nullptr;  // null for English

const Catalogue* catalogueOf(std::string_view lang)
{
    // A map's nodes stay where they are, so pointers handed out earlier remain valid when another
    // language is added.
    static std::map<std::string, Catalogue, std::less<>> loaded;
    if (const auto it = loaded.find(lang); it != loaded.end()) return &it->second;
    const std::span<const unsigned char> mo = embeddedCatalogue(lang);
    if (mo.empty()) return nullptr;
    return &loaded.emplace(std::string(lang), Catalogue(mo)).first->second;
}

bool available(std::string_view lang) { return lang == "en" || catalogueOf(lang) != nullptr; }

// "de_AT.UTF-8@euro" is "de".
std::string_view languageOf(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

const std::string& currentLanguage() { return language; }

bool setLanguage(std::string_view lang)
{
    if (!available(lang)) return false;
    language = std::string(lang);
    catalogue = lang == "en" ? nullptr : catalogueOf(lang);
    return true;
}

std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv)
{
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? v : "";
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // "C.UTF-8" is cut to "C" first. This test comes before LANGUAGE is read, so a C locale stays
    // English whatever LANGUAGE lists.
    if (locale.empty() || locale == "POSIX" || languageOf(locale) == "C") return "en";

    std::string_view list = value("LANGUAGE");
    if (list.empty()) list = locale;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view lang = languageOf(list.substr(0, colon));
        // With "fr:de" and only a German catalogue, "fr" fails, the list shrinks to "de" and that
        // is returned. Empty items are skipped.
        if (!lang.empty() && available(lang)) return std::string(lang);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return "en";
}

const char* tr(const char* english)
{
    if (!catalogue || !english || !*english) return english;
    const char* translated = catalogue->find(english);
    return translated ? translated : english;
}

std::string tr(const std::string& english) { return tr(english.c_str()); }

std::string trArgs(const char* pattern, std::initializer_list<std::string> arguments)
{
    // One pass over the pattern: an argument's own text ("100%2 done") is never read
    // for marks.
    const std::string_view text = tr(pattern);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A mark has one digit, so "%12" is argument 1 followed by "2". A mark without an argument
        // stays as written: "%3" with two arguments prints "%3".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = std::size_t(text[i + 1] - '1');
            if (n < arguments.size()) {
                out += *(arguments.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string systemReason(int error)
{
    // One locale for each language's messages, made when first needed: the locale the
    // program runs in where it is of that language, else the language's main one.
    struct Locales : std::map<std::string, locale_t, std::less<>> {
        ~Locales()
        {
            for (const auto& [lang, made] : *this)
                if (made) freelocale(made);
        }
    };
    static Locales locales;
    auto it = locales.find(language);
    if (it == locales.end()) {
        locale_t made = nullptr;
        if (language == "en") {
            made = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "C.UTF-8", nullptr);
        } else {
            // A null locale only asks for the current setting and changes nothing.
            const char* current = std::setlocale(LC_MESSAGES, nullptr);
            if (current && languageOf(current) == language)
                made = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, current, nullptr);
            if (!made) {
                std::string main = language + "_" + language + ".UTF-8";  // "de_DE.UTF-8"
                // For "de" the loop covers indexes 3 and 4, the second "de" of "de_de.UTF-8".
                for (std::size_t i = language.size() + 1; i < 2 * language.size() + 1; ++i)
                    main[i] = char(std::toupper(static_cast<unsigned char>(main[i])));
                made = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, main.c_str(), nullptr);
            }
        }
        if (!made) made = newlocale(LC_MESSAGES_MASK, "C", nullptr);
        // A null result is stored too, so a failed creation is not repeated; strerror then serves
        // that language.
        it = locales.emplace(language, made).first;
    }
    return it->second ? strerror_l(error, it->second) : std::strerror(error);
}

// Every point is replaced, so pass a single number, not a sentence.
std::string localNumber(std::string formatted)
{
    // The languages that write a decimal comma.
    if (language == "de")
        for (char& c : formatted)
            if (c == '.') c = ',';
    return formatted;
}
