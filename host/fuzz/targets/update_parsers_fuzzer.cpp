#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/update/minisign.h"
#include "host/update/update_error.h"
#include "host/update/update_manifest.h"

namespace {

// The key the seed signatures were made with (its secret half was thrown away), so inputs that
// parse as signatures also go through verification.
const velmora::update::MinisignPublicKey& fixed_key() {
  static const auto key = velmora::update::parse_public_key("RWTtdV5cCjBbhpWe5ypUsWdAs1+EhRQ2WZn48Yfgq309jzCGDnI6KbHf");
  return key;
}

}  // namespace

// Everything the update server sends goes through these parsers; none may crash, hang or leak on
// any input, only refuse it with UpdateError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    velmora::update::platform_package(velmora::update::parse_update_manifest(text));
  } catch (const velmora::update::UpdateError&) {
  }
  try {
    velmora::update::parse_public_key(text);
  } catch (const velmora::update::UpdateError&) {
  }
  try {
    const auto signature = velmora::update::parse_signature(text);
    velmora::update::verify_signature(fixed_key(), signature, {data, size});
  } catch (const velmora::update::UpdateError&) {
  }
  return 0;
}
