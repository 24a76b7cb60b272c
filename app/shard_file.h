#pragma once

#include "app/simulation/ensemble_table.h"
#include "platform/outcome.h"

#include <string>
#include <vector>

// A shard's statistics beside its export (shard.txt), for --merge to add up: the slice,
// the arguments of the run, the same for every shard but for --shard and --export, and
// the ensemble's table, one row a line:
//
//   entropy-simulation shard 1
//   slice I K FIRST COUNT RUNS
//   argument ARG                (each argument on its own line)
//   table ROWS WIDTH
//   V V V ...                   (ROWS lines of WIDTH whole numbers)
constexpr const char* shardFileName = "shard.txt";

// The arguments as a shard keeps them: without --shard and --export, with the language of
// the texts, so that every shard of one ensemble keeps the same.
std::vector<std::string> shardArguments(const std::vector<std::string>& args, const std::string& language);

struct ShardSlice {
    int index = 0, count = 0;  // the I-th of K
    int first = 0, runs = 0;   // its runs
    int ensembleRuns = 0;      // of the whole ensemble
};

std::string shardFileText(const ShardSlice& slice, const std::vector<std::string>& arguments,
                          const EnsembleTable& table);

// The whole ensemble from the shards in `folders`: their arguments and their tables added
// up. Fails, saying why, unless the folders hold each of the K slices of one ensemble once.
struct MergedShards {
    std::vector<std::string> arguments;
    EnsembleTable table;
};
Result<MergedShards> mergeShards(const std::vector<std::string>& folders);

// The arguments the program was started with, as the options read them.
void setProgramArguments(std::vector<std::string> args);
const std::vector<std::string>& programArguments();
