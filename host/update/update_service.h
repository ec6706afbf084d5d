#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/base/glib_ptr.h"
#include "host/update/http_fetch.h"
#include "host/update/update_manifest.h"

namespace velmora::update {

// A manifest is a few hundred bytes and the package one executable; anything much bigger is not
// an update, and is not kept in memory.
inline constexpr std::size_t kMaxManifestBytes = 1024 * 1024;
inline constexpr std::size_t kMaxPackageBytes = 256 * 1024 * 1024;

struct UpdateSettings {
  std::string endpoint{};
  // The minisign public key setting; empty refuses every update.
  std::string public_key{};
  std::string current_version{};
  // The program file an installation replaces.
  std::filesystem::path executable{};
  std::size_t max_manifest_bytes = kMaxManifestBytes;
  std::size_t max_package_bytes = kMaxPackageBytes;
};

// What the update check answers the page.
struct UpdateInfo {
  std::string version;
  std::string current_version;
  std::string date;
  std::string body;
};

// { version, currentVersion, date, body }
nlohmann::ordered_json to_json(const UpdateInfo& info);

// True when `candidate` is a later version than `current`; throws UpdateError for a version
// that cannot be read.
bool is_newer_version(std::string_view candidate, std::string_view current);

// Check, download, verify and install. Every call blocks on the network or the disk and runs on a
// worker thread; calls from several threads are safe. Only https addresses are fetched, or http ones
// on this machine; a package is installed only when its signature's trusted comment names the
// version the manifest offers, so an older signed package cannot pass for a newer one.
class UpdateService {
 public:
  explicit UpdateService(UpdateSettings settings, Fetcher fetch = fetch_over_http);

  // The newer version the manifest offers, or none; remembers it for `download_and_install`.
  // Throws UpdateError.
  std::optional<UpdateInfo> check();

  // Downloads the package found by the last check, verifies its signature and only then writes it
  // over the executable. Throws UpdateError.
  void download_and_install();

  // Ends every download in progress and refuses later ones; for the program's shutdown.
  void cancel();

  const UpdateSettings& settings() const { return settings_; }

 private:
  struct FoundUpdate {
    UpdateInfo info;
    PlatformPackage package;
  };

  UpdateSettings settings_;
  Fetcher fetch_;
  std::mutex mutex_;
  std::optional<FoundUpdate> found_;
  glib::ObjectPtr<GCancellable> cancellable_{g_cancellable_new()};
};

}  // namespace velmora::update
