#pragma once

#include "platform/outcome.h"

#include <string>
#include <utility>
#include <vector>

// A set of files that takes its place in a folder all at once (an export), even when
// the program is killed on the way: the new files are written into a fresh folder beside
// the target, the folder's other entries are given a second name in it, and one
// exchange of the two folders (renameat2 RENAME_EXCHANGE; a plain rename where the
// target is empty) puts it in place. Whoever looks at the folder, at any moment, sees
// the old set whole or the new set whole.
//
// - One writer at a time: the exchange takes a lock (flock) on the folder's parent;
//   a second writer waits for it, up to a minute, and is then refused.
// - What a killed writer left beside the folder (its fresh folder, or the old one after
//   the exchange) goes when the next writer of the folder takes the lock.
// - Where it cannot be done at once (the folder holds sub-folders, its parent takes no
//   new folder, the file system exchanges no folders or gives no second names), the
//   files are written one by one as file_writer::Transaction writes them when none of
//   them is there yet; when some are, nothing is written and the failure says why.
// - An existing file of the set that file_writer would not replace (a link, a folder, a
//   read-only file, one of another user) leaves the writing to file_writer::Transaction,
//   which says so.
// A failure's message names the file as "cannot write FOLDER/NAME: REASON", or the
// folder.
namespace file_writer {

struct NamedBytes {
    std::string name;  // a name within the folder, no '/'
    std::string bytes;
};

Status replaceFolderFiles(const std::string& folder, const std::vector<NamedBytes>& files);

}  // namespace file_writer
