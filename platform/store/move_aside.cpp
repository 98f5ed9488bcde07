#include "platform/store/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace drav::settings_file {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path aside;
    for (int n = 0; n < 100 && aside.empty(); ++n) {
        fs::path candidate = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) aside = std::move(candidate);
    }
    if (aside.empty()) {
        error = "no free name for " + base;
        return {};
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A log or journal left beside the fresh file could be taken for its own: they go with
    // the damaged file, or are deleted; the shared-memory index is rebuilt anyway.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) fs::remove(companion, ec);
        if (ec) {
            error = "cannot remove " + companion.string() + ": " + ec.message();
            return {};
        }
    }
    fs::remove(file.string() + "-shm", ec);
    return aside;
}

}  // namespace drav::settings_file
