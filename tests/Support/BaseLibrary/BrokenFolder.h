#pragma once

// Fails the reading of one chosen folder part of the way through, as a file system can fail. A test program reads
// through it when it is linked with --wrap=readdir and --wrap=readdir64; the folder is chosen from the test's thread.

#include <string>

namespace zarn {

/// Fails every read of `folder` after its first entry with `error`, until MendFolders. False if there is no folder.
bool BreakFolder(const std::string& folder, int error);

/// Lets every folder be read to its end again.
void MendFolders();

} // namespace zarn
