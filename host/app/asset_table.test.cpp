/*
 * Tests path lookup, content types and decompression on a small site compressed in memory, then
 * checks the table compiled into the program against the web build on disk. Each fixture file
 * contains its own path, so a test can tell which file was really served.
 */
#include "host/app/asset_table.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace velmora::assets {
namespace {

std::vector<unsigned char> compress(std::string_view text) {
  size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
  std::vector<unsigned char> out(size);
  // `size` goes in as the capacity of the buffer and comes out as the number of bytes written,
  // which the resize below cuts the buffer to.
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A small site shaped like the web build: pages, a hashed script, a nested index page.
class FixtureSite {
 public:
  FixtureSite() {
    // Kept in sorted order, because the table searches it by halves; a new path has to go in at
    // its sorted place.
    constexpr std::string_view kPaths[] = {"/assets/index-abc.js", "/docs/index.html", "/index.html",
                                           "/sounds/mute.wav", "/whatsnew.html"};
    for (const auto path : kPaths) data_.push_back(compress("content of " + std::string(path)));
    // The entries are views into data_, and table() is in turn a view of the entries, so the site
    // must outlive any table taken from it.
    for (size_t i = 0; i < data_.size(); ++i) entries_.push_back({kPaths[i], data_[i]});
  }
  AssetTable table() const { return AssetTable(entries_); }

 private:
  std::vector<std::vector<unsigned char>> data_;
  std::vector<AssetEntry> entries_;
};

struct LookupCase {
  std::string_view request;
  std::string_view served;
};

class AssetLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookup, ServesTheExpectedFile) {
  const FixtureSite site;
  const auto resolved = site.table().resolve(GetParam().request);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->path, GetParam().served);
  EXPECT_EQ(resolved->bytes, std::string("content of ") + std::string(GetParam().served));
}

// "/" has no file: "/", "/.html" and "//index.html" all miss, and the application page answers.
// The same fallback serves "/channels/123/456", and "/WHATSNEW" shows that case matters.
INSTANTIATE_TEST_SUITE_P(Rules, AssetLookup,
                         testing::Values(LookupCase{"", "/index.html"}, LookupCase{"/", "/index.html"},
                                         LookupCase{"/index.html", "/index.html"},
                                         LookupCase{"/assets/index-abc.js", "/assets/index-abc.js"},
                                         LookupCase{"/whatsnew", "/whatsnew.html"},
                                         LookupCase{"/docs", "/docs/index.html"},
                                         LookupCase{"/channels/123/456", "/index.html"},
                                         LookupCase{"/assets/missing.js", "/index.html"},
                                         LookupCase{"/WHATSNEW", "/index.html"}));

TEST(AssetLookup, AnswersNothingWhenEvenTheApplicationPageIsMissing) {
  const auto data = compress("x");
  // Without "/index.html" the last fallback misses as well, the one way for resolve() to return
  // nothing.
  const AssetEntry only[] = {{"/other.html", data}};
  EXPECT_FALSE(AssetTable(only).resolve("/anything").has_value());
}

TEST(AssetContentType, FollowsTheExtension) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-D_JPSuof.js", "text/javascript; charset=utf-8"},
      {"/assets/index-1.css", "text/css; charset=utf-8"},
      {"/assets/hero-velmora.png", "image/png"},
      {"/sounds/mute.wav", "audio/wav"},
      {"/favicon.svg", "image/svg+xml"},
      {"/README", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

TEST(AssetDecompress, RefusesCorruptData) {
  const unsigned char garbage[] = {0xff, 0xff, 0xff, 0xff, 0x00};
  EXPECT_THROW(decompress(garbage), std::runtime_error);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Compares both ways: each file on disk must be in the table with the same bytes, and the equal
// counts at the end rule out table entries that have no file.
TEST(EmbeddedAssets, HoldEveryFileOfTheWebBuildByteForByte) {
  namespace fs = std::filesystem;
  const fs::path root = VELMORA_TEST_WEB_DIST;
  const AssetTable table(embedded_assets());
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The generic form uses forward slashes on any platform; with a leading "/" it becomes the key
    // used in the table.
    const auto relative = fs::relative(entry.path(), root).generic_string();
    // Directories are not files of the table. The dot test looks at the start of the relative
    // path, so it skips hidden names at the top level and what lies under them, but not a hidden
    // file deeper down.
    if (!entry.is_regular_file() || relative.starts_with('.')) continue;
    ++files;
    // find() is used because lookup() would fall back to the application page and hide a missing
    // file.
    const auto* found = table.find("/" + relative);
    ASSERT_NE(found, nullptr) << relative;
    EXPECT_EQ(decompress(found->compressed), read_file(entry.path())) << relative;
  }
  EXPECT_EQ(files, table.size());
  EXPECT_NE(table.find("/index.html"), nullptr);
  EXPECT_NE(table.find("/whatsnew.html"), nullptr);
}

}  // namespace
}  // namespace velmora::assets
