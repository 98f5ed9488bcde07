/*
 * Forwards the free functions to the one settings store held by the current engine's service,
 * which is created on first request unless Open has put one there.
 */
#include "platform/store/prefs.h"

namespace drav {

void PrefsService::Open(const std::filesystem::path& dataDir) {
    // The new store is open before the old one is destroyed; references from earlier store() calls
    // end with the old one.
    store_ = std::make_unique<SettingsStore>(dataDir);
}

SettingsStore& PrefsService::store() {
    if (!store_) store_ = std::make_unique<SettingsStore>();
    return *store_;
}

namespace Prefs {
// Looked up on each call, so a later Open takes effect at once.
static SettingsStore& Store() { return Engine::Current().Service<PrefsService>().store(); }
int GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool HasKey(std::string_view key) { return Store().HasKey(key); }
}  // namespace Prefs

}  // namespace drav
