#include "engine/resources/StaleTemporaries.hpp"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orv {

namespace {

bool isNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id of a name "<file>.tmp-<pid>-<n>", or nothing for any other name.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !isNumber(name.substr(0, dash)) || !isNumber(name.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    if (error != std::errc() || end != name.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

// A process that exists but is not ours to signal (EPERM) still runs.
bool runs(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A live write takes far less; a temporary this fresh may be one.
constexpr std::chrono::minutes freshness{1};

std::chrono::nanoseconds sinceEpoch(const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::optional<std::chrono::nanoseconds> clockTime(clockid_t clock) {
    timespec time{};
    if (::clock_gettime(clock, &time) != 0)
        return std::nullopt;
    return sinceEpoch(time);
}

// When this process started, on the clock file times use: its start in clock ticks after boot
// (field 22 of /proc/self/stat, after the name in parentheses, which may hold anything), moved
// onto the real-time clock. Nothing where that cannot be read.
std::optional<std::chrono::nanoseconds> processStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long ticks = 0;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const std::optional<std::chrono::nanoseconds> sinceBoot = clockTime(CLOCK_BOOTTIME),
                                                  now = clockTime(CLOCK_REALTIME);
    if (!(fields >> ticks) || perSecond <= 0 || !sinceBoot || !now)
        return std::nullopt;
    const auto perTick = std::chrono::nanoseconds(std::chrono::seconds(1)) / perSecond;
    return *now - (*sinceBoot - static_cast<std::int64_t>(ticks) * perTick);
}

// Whether the temporary at `path`, written by `writer`, was left by a writer that died.
bool isStale(const std::filesystem::path& path, pid_t writer, std::chrono::nanoseconds now,
             const std::optional<std::chrono::nanoseconds>& started) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return false;
    const std::chrono::nanoseconds modified = sinceEpoch(entry.st_mtim);
    if (now - modified < freshness)
        return false;
    if (writer != ::getpid())
        return !runs(writer);
    return started && modified < *started;
}

} // namespace

void removeStaleTemporaries(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string prefix = file.filename().string() + ".tmp-";
    // Read once a sweep, not once a name: the folder may hold any number of them.
    const std::optional<std::chrono::nanoseconds> now = clockTime(CLOCK_REALTIME), started = processStart();
    if (!now)
        return;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        const std::optional<pid_t> writer = writerOf(path.filename().native(), prefix);
        if (!writer || !isStale(path, *writer, *now, started))
            continue;
        // unlink removes a link itself and refuses a folder.
        ::unlink(path.c_str());
    }
}

} // namespace orv
