#pragma once

#include <filesystem>
#include <string_view>

namespace velmora::update {

// Replaces `target` with `contents` atomically: the new file is written beside it, flushed to
// disk and renamed over it, so a crash leaves either the old or the new program, never half of
// one. Throws UpdateError, leaving `target` untouched.
void install_executable(const std::filesystem::path& target, std::string_view contents);

}  // namespace velmora::update
