/*
 * Turns manifest text into an UpdateManifest in two stages. Parsing checks the outer shape and
 * copies the strings, but keeps the platform entries as raw JSON; `platform_package` checks one
 * entry when a caller asks for it. Either stage throws UpdateError with a message naming the
 * missing part.
 */
#include "host/update/update_manifest.h"

#include <nlohmann/json.hpp>

#include "host/update/update_error.h"

namespace velmora::update {
namespace {

using Json = nlohmann::json;

// `where` ends the message and tells a nested string from a top-level one: a missing url gives
// "... строки url для linux-x86_64".
std::string required_string(const Json& object, std::string_view key, std::string_view where) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    throw UpdateError("в манифесте обновлений нет строки " + std::string(key) + std::string(where));
  }
  return found->get<std::string>();
}

std::string optional_string(const Json& object, std::string_view key) {
  const auto found = object.find(key);
  // A missing key, null or a value of another type all give an empty string.
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

UpdateManifest parse_update_manifest(std::string_view json_text) {
  // The `false` turns parse exceptions off: bad text comes back as a discarded value, which the
  // next test reports as an UpdateError.
  const Json document = Json::parse(json_text, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    throw UpdateError("манифест обновлений не является JSON-объектом");
  UpdateManifest manifest{
      .version = required_string(document, "version", ""),
      .notes = optional_string(document, "notes"),
      .pub_date = optional_string(document, "pub_date"),
      .platforms = {},
  };
  const auto platforms = document.find("platforms");
  if (platforms == document.end() || !platforms->is_object()) throw UpdateError("в манифесте обновлений нет platforms");
  manifest.platforms = *platforms;
  return manifest;
}

PlatformPackage platform_package(const UpdateManifest& manifest, std::string_view platform) {
  const auto entry = manifest.platforms.find(platform);
  if (entry == manifest.platforms.end() || !entry->is_object()) {
    throw UpdateError("в манифесте обновлений нет сборки для " + std::string(platform));
  }
  const std::string where = " для " + std::string(platform);
  return {.url = required_string(*entry, "url", where), .signature = required_string(*entry, "signature", where)};
}

}  // namespace velmora::update
