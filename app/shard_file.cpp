/*
 * Writes one slice of an ensemble as text and adds such slices up again. shardFileText() and
 * readShard() are two halves of one format, so a change to one needs the same change in the other.
 * mergeShards() reads every folder first, then compares each shard with the first one, and
 * succeeds only when all slices are there once. The program's start arguments are also held here,
 * set and read through a pair of functions.
 */
#include "app/shard_file.h"

#include "platform/translation.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* header = "entropy-simulation shard 1";

std::vector<std::string> startArguments;

struct ShardFile {
    ShardSlice slice;
    std::vector<std::string> arguments;
    EnsembleTable table;
};

Result<ShardFile> readShard(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / shardFileName).native();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{trArgs("cannot read '%1': no shard export there", {path})};
    const Failure bad{trArgs("'%1' is not a shard's file", {path})};
    ShardFile f;
    std::string line;
    if (!std::getline(in, line) || line != header) return bad;
    std::string word;
    if (!std::getline(in, line)) return bad;
    std::istringstream slice(line);
    ShardSlice& s = f.slice;
    // The word is tested after the extraction, so a short line and a line of another kind fail
    // alike. The limits on index and count matter later: mergeShards() sizes a vector by count and
    // indexes it by index - 1.
    if (!(slice >> word >> s.index >> s.count >> s.first >> s.runs >> s.ensembleRuns) || word != "slice" ||
        s.count < 1 || s.index < 1 || s.index > s.count || s.count > 1000000)
        return bad;
    int rows = 0, width = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("argument ")) {
            // Drops the 9 characters of the prefix and keeps the rest of the line, spaces
            // included, as mergeShards() compares arguments exactly.
            f.arguments.push_back(line.substr(9));
            continue;
        }
        std::istringstream table(line);
        // Dividing instead of multiplying keeps the check itself from overflowing; it holds rows *
        // width to at most 100000000 before the table is allocated.
        if (!(table >> word >> rows >> width) || word != "table" || rows < 1 || width < 1 || rows > 100000000 / width)
            return bad;
        break;
    }
    // Still 0 when the file ended before a table line.
    if (rows == 0) return bad;
    f.table = EnsembleTable(rows, width);
    // Values are read by whitespace, so line ends between rows do not count; a missing or
    // unreadable number rejects the file.
    for (std::int64_t& v : f.table.values())
        if (!(in >> v)) return bad;
    return f;
}

}  // namespace

std::vector<std::string> shardArguments(const std::vector<std::string>& args, const std::string& language)
{
    std::vector<std::string> kept;
    bool languageGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--shard" || a == "--export") {
            // Skips the option's value too: "--shard 2/4 --stream 5" with language "en" becomes
            // "--stream 5 --language en".
            ++i;
            continue;
        }
        if (a.starts_with("--shard=") || a.starts_with("--export=")) continue;
        languageGiven = languageGiven || a == "--language" || a.starts_with("--language=");
        kept.push_back(a);
    }
    if (!languageGiven) {
        kept.push_back("--language");
        kept.push_back(language);
    }
    return kept;
}

std::string shardFileText(const ShardSlice& s, const std::vector<std::string>& arguments, const EnsembleTable& table)
{
    std::string text = std::string(header) + "\n";
    text += "slice " + std::to_string(s.index) + ' ' + std::to_string(s.count) + ' ' + std::to_string(s.first) + ' ' +
            std::to_string(s.runs) + ' ' + std::to_string(s.ensembleRuns) + "\n";
    for (const std::string& a : arguments) text += "argument " + a + "\n";
    text += "table " + std::to_string(table.rows()) + ' ' + std::to_string(table.width()) + "\n";
    for (int r = 0; r < table.rows(); ++r) {
        const auto row = table.row(r);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ' ';
            text += std::to_string(row[i]);
        }
        text += '\n';
    }
    return text;
}

Result<MergedShards> mergeShards(const std::vector<std::string>& folders)
{
    std::vector<ShardFile> shards;
    for (const std::string& folder : folders) {
        Result<ShardFile> f = readShard(folder);
        if (!f) return Failure{f.error()};
        shards.push_back(std::move(*f));
    }
    const ShardFile& first = shards.front();
    std::vector<bool> seen(std::size_t(first.slice.count), false);
    MergedShards merged{first.arguments, EnsembleTable(first.table.rows(), first.table.width())};
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const ShardFile& f = shards[i];
        // Comes before the index is used: with equal counts, index - 1 lies inside seen.
        if (f.arguments != first.arguments || f.slice.count != first.slice.count ||
            f.slice.ensembleRuns != first.slice.ensembleRuns)
            return Failure{trArgs("'%1' holds a shard of another ensemble than '%2'", {folders[i], folders.front()})};
        if (!f.table.sameShape(first.table))
            return Failure{trArgs("'%1' holds other periods than '%2'", {folders[i], folders.front()})};
        // A vector<bool> element is reached through a proxy, so assigning to shard below marks the
        // entry in seen.
        std::vector<bool>::reference shard = seen[std::size_t(f.slice.index - 1)];
        if (shard) return Failure{trArgs("shard %1 of %2 is given twice", {std::to_string(f.slice.index), std::to_string(f.slice.count)})};
        shard = true;
        merged.table.add(f.table);
    }
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!seen[k])
            return Failure{trArgs("shard %1 of %2 is missing", {std::to_string(k + 1), std::to_string(first.slice.count)})};
    return merged;
}

void setProgramArguments(std::vector<std::string> args) { startArguments = std::move(args); }
const std::vector<std::string>& programArguments() { return startArguments; }
