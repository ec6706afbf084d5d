/*
 * Feeds literal JSON to the manifest parser and the platform lookup and compares the fields or the
 * exact error text. The table of bad manifests runs both stages in a row, so one list covers
 * broken JSON, missing top-level parts and broken platform entries.
 */
#include "host/update/update_manifest.h"

#include <gtest/gtest.h>

#include "host/update/update_error.h"

namespace velmora::update {
namespace {

TEST(UpdateManifest, PicksThisPlatformsPackage) {
  const auto manifest = parse_update_manifest(R"({
    "version": "0.2.57", "notes": "Быстрее;Надёжнее", "pub_date": "2026-12-01T10:00:00Z",
    "platforms": {
      "windows-x86_64": {"url": "https://u.example/w.msi.zip", "signature": "w"},
      "linux-x86_64": {"url": "https://u.example/velmora", "signature": "c2ln"}
    }})");
  EXPECT_EQ(manifest.version, "0.2.57");
  EXPECT_EQ(manifest.notes, "Быстрее;Надёжнее");
  EXPECT_EQ(manifest.pub_date, "2026-12-01T10:00:00Z");
  // Relies on the default platform, linux-x86_64, though the Windows entry stands first in the
  // text.
  const auto package = platform_package(manifest);
  EXPECT_EQ(package.url, "https://u.example/velmora");
  EXPECT_EQ(package.signature, "c2ln");
}

TEST(UpdateManifest, NotesAndDateMayBeMissing) {
  // Covers both ways to be absent: `notes` is present but null, `pub_date` is not there at all.
  const auto manifest = parse_update_manifest(
      R"({"version":"1.0.0","notes":null,"platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})");
  EXPECT_EQ(manifest.notes, "");
  EXPECT_EQ(manifest.pub_date, "");
}

TEST(UpdateManifest, RefusesManifestsItCannotUse) {
  // A value of the wrong type counts as missing: version 257 is valid JSON but a number, so it
  // gets the same message as no version. The last case holds the byte 0xff, which is not valid
  // UTF-8, so the JSON parser refuses the whole text.
  const std::pair<const char*, const char*> cases[] = {
      {"", "манифест обновлений не является JSON-объектом"},
      {"<html>502</html>", "манифест обновлений не является JSON-объектом"},
      {R"(["0.2.57"])", "манифест обновлений не является JSON-объектом"},
      {R"({"version": "0.2.57", "platforms": {)", "манифест обновлений не является JSON-объектом"},
      {R"({"platforms": {}})", "в манифесте обновлений нет строки version"},
      {R"({"version": 257, "platforms": {}})", "в манифесте обновлений нет строки version"},
      {R"({"version": "0.2.57"})", "в манифесте обновлений нет platforms"},
      {R"({"version": "0.2.57", "platforms": []})", "в манифесте обновлений нет platforms"},
      {R"({"version": "0.2.57", "platforms": {"darwin-aarch64": {"url": "u", "signature": "s"}}})",
       "в манифесте обновлений нет сборки для linux-x86_64"},
      {R"({"version": "0.2.57", "platforms": {"linux-x86_64": {"signature": "s"}}})",
       "в манифесте обновлений нет строки url для linux-x86_64"},
      {R"({"version": "0.2.57", "platforms": {"linux-x86_64": {"url": "u", "signature": null}}})",
       "в манифесте обновлений нет строки signature для linux-x86_64"},
      {"{\"version\": \"\xff\", \"platforms\": {}}", "манифест обновлений не является JSON-объектом"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      platform_package(parse_update_manifest(text));
      // Reached when nothing threw. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted " << text;
    } catch (const UpdateError& error) {
      EXPECT_STREQ(error.what(), expected) << text;
    }
  }
}

}  // namespace
}  // namespace velmora::update
