#pragma once

#include <filesystem>
#include <string>

namespace drav::settings_file {

/// Renames a damaged file to `<file>.corrupt-<UTC timestamp>`, taking its journals along so
/// that a fresh database cannot pick them up. Returns the new path, or empty with error set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace drav::settings_file
