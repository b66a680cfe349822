#pragma once

#include <filesystem>

namespace orv {

// Removes the temporary files "<file>.tmp-<pid>-<n>" that writers of file left behind when they
// were killed mid-write: only those whose process no longer runs, so a second game writing in the
// same folder keeps its own. A link is removed, never what it leads to; a folder at such a name
// is left. Best effort: what cannot be read or removed stays, silently.
void removeStaleTemporaries(const std::filesystem::path& file);

} // namespace orv
