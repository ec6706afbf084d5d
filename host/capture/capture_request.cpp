/*
 * Turns a checked capture request into the text variables for the capture child and works out
 * where its log file belongs. Both functions depend on their arguments alone: neither reads the
 * process environment or touches the disk, so the caller passes in the XDG folder, the home folder
 * and the temporary folder.
 */
#include "host/capture/capture_request.h"

#include <glib.h>

#include "host/base/glib_ptr.h"

namespace velmora::capture {
namespace {

std::string valid_utf8(const std::string& bytes) {
  // Linux paths may hold bytes that are not UTF-8. The return value copies the GLib buffer before
  // `valid` goes out of scope.
  const glib::CharPtr valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
  return valid.get();
}

}  // namespace

std::vector<EnvironmentVariable> capture_environment(const CaptureRequest& request,
                                                     const std::filesystem::path& temp_dir) {
  return {
      {"LK_URL", request.url},
      {"LK_TOKEN", request.token},
      {"VELMORA_KIND", request.kind},
      {"VELMORA_ID", std::to_string(request.id)},
      {"VELMORA_HEIGHT", std::to_string(request.height)},
      {"VELMORA_MAX_HEIGHT", std::to_string(request.max_height)},
      {"VELMORA_FPS", std::to_string(request.fps)},
      {"VELMORA_AUDIO", request.audio ? "1" : "0"},
      {"VELMORA_DUMP_FRAME", valid_utf8((temp_dir / "velmora-wgc-frame.png").string())},
  };
}

std::optional<std::filesystem::path> screenshare_log_path(std::optional<std::string_view> xdg_data_home,
                                                          std::optional<std::string_view> home,
                                                          std::string_view bundle_id) {
  std::filesystem::path data_home;
  // A relative XDG_DATA_HOME is invalid and must be ignored, as the base-directory rules say.
  if (xdg_data_home && std::filesystem::path(*xdg_data_home).is_absolute()) {
    data_home = *xdg_data_home;
  } else if (home && !home->empty()) {
    // An unset, empty or relative XDG_DATA_HOME ends up here: home "/home/u" gives
    // /home/u/.local/share.
    data_home = std::filesystem::path(*home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  // `bundle_id` must be relative, since `/` drops its left side when the right side is an absolute
  // path.
  return data_home / bundle_id / "logs" / "screenshare.log";
}

}  // namespace velmora::capture
