#pragma once

#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace drav {

/// The engine's settings store. It opens the player's data directory on first use unless
/// `Open` chose another one first (the app's `--data-dir`, a test's temporary folder).
class PrefsService final : public EngineService {
  public:
    explicit PrefsService(Engine&) {}
    /// Uses the store in `dataDir` from now on.
    void Open(const std::filesystem::path& dataDir);
    SettingsStore& store();

  private:
    std::unique_ptr<SettingsStore> store_;
};

/// The game's persisted values, read and written at the moment they are needed. Absent
/// keys read as 0, 0 and "".
namespace Prefs {
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
}  // namespace Prefs

}  // namespace drav
