#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::assets {

// One file of the web build: its absolute path in the site ("/assets/index-x.js") and its
// brotli-compressed bytes.
struct AssetEntry {
  std::string_view path;
  std::span<const unsigned char> compressed;
};

// What the custom scheme answers for a request path.
struct ResolvedAsset {
  std::string path;
  std::string_view content_type;
  std::string bytes;
};

// The table compiled into the executable, sorted by path.
std::span<const AssetEntry> embedded_assets();

// Content type chosen by the file extension.
std::string_view content_type_for(std::string_view path);

// Brotli-decompresses one entry; throws std::runtime_error on corrupt data.
std::string decompress(std::span<const unsigned char> compressed);

class AssetTable {
 public:
  // `entries` must be sorted by path and outlive the table.
  explicit AssetTable(std::span<const AssetEntry> entries);

  const AssetEntry* find(std::string_view path) const;

  // The single-page lookup: the path as is, then + ".html", then + "/index.html", then
  // "/index.html"; an empty path means "/index.html".
  const AssetEntry* lookup(std::string_view request_path) const;

  std::optional<ResolvedAsset> resolve(std::string_view request_path) const;

  std::size_t size() const { return entries_.size(); }

 private:
  std::span<const AssetEntry> entries_;
};

}  // namespace velmora::assets
