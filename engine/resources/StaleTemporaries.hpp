#pragma once

#include <filesystem>

namespace orv {

// Removes the temporary files "<file>.tmp-<pid>-<n>" that writers of file left behind when they
// were killed mid-write. One modified within the last minute is never removed, whatever its
// process id says: a live write is short and keeps its file fresh, and a writer in another
// process id namespace (a container sharing the folder) cannot be seen from here. An older one
// goes when its writer no longer runs, or, bearing this process's own id, when it dates from
// before this process started, so the id then belonged to an earlier process. A link is removed,
// never what it leads to; a folder at such a name is left. Best effort: what cannot be read or
// removed stays, silently.
void removeStaleTemporaries(const std::filesystem::path& file);

} // namespace orv
