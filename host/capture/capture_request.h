#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::capture {

// The arguments of `start_native_screen_share`, already checked by the bridge.
struct CaptureRequest {
  std::string url{};
  std::string token{};
  std::string kind{};
  std::uint32_t id = 0;
  std::uint32_t height = 0;
  std::uint32_t max_height = 0;
  std::uint32_t fps = 0;
  bool audio = false;
};

using EnvironmentVariable = std::pair<std::string, std::string>;

// The nine variables the capture child reads its settings from, in a fixed order.
std::vector<EnvironmentVariable> capture_environment(const CaptureRequest& request,
                                                     const std::filesystem::path& temp_dir);

// The log file under `data_home` / bundle id / "logs"; `data_home` is $XDG_DATA_HOME when set
// to an absolute path, else ~/.local/share. None when neither can be determined.
std::optional<std::filesystem::path> screenshare_log_path(std::optional<std::string_view> xdg_data_home,
                                                          std::optional<std::string_view> home,
                                                          std::string_view bundle_id);

}  // namespace velmora::capture
