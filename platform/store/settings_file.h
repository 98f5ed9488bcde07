#pragma once

#include "platform/store/move_aside.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace drav::settings_file {

/// A database handle ready for the settings table, or why none could be had.
struct OpenResult {
    sqlite3* db = nullptr;  ///< Owned by the caller when not null.
    bool busy = false;      ///< Another process holds the file locked; it is not damaged.
    std::string reason;     ///< What went wrong when db is null.
};

/// Opens or creates the settings database at file: WAL journal, full sync on commit,
/// integrity checked, and the settings table present with the expected layout.
OpenResult OpenChecked(const std::filesystem::path& file);

/// Opens an empty in-memory database holding the settings table.
OpenResult OpenInMemory();

}  // namespace drav::settings_file
