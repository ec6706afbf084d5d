/*
 * Finds files in a sorted table of brotli-compressed entries and unpacks them. A request goes from
 * resolve() to lookup(), which tries several spellings of the path through the binary search in
 * find(), and the entry found is then decompressed. The content type follows the path of that
 * entry, not the requested one, so "/whatsnew" is served as HTML.
 */
#include "host/app/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace velmora::assets {

namespace {

constexpr std::string_view kAppPage = "/index.html";

struct ExtensionType {
  std::string_view extension;
  std::string_view content_type;
};

constexpr std::array kContentTypes{
    ExtensionType{".html", "text/html; charset=utf-8"},
    ExtensionType{".js", "text/javascript; charset=utf-8"},
    ExtensionType{".mjs", "text/javascript; charset=utf-8"},
    ExtensionType{".css", "text/css; charset=utf-8"},
    ExtensionType{".json", "application/json"},
    ExtensionType{".png", "image/png"},
    ExtensionType{".svg", "image/svg+xml"},
    ExtensionType{".ico", "image/x-icon"},
    ExtensionType{".wav", "audio/wav"},
    ExtensionType{".woff2", "font/woff2"},
};

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto slash = path.rfind('/');
  // Only the last segment counts: the dot in "/dir.d/file" belongs to a directory, so that path
  // has no extension.
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const auto extension = name.substr(dot);
    for (const auto& known : kContentTypes) {
      // The comparison is exact, so ".JS" is not ".js" and falls through to the generic type.
      if (known.extension == extension) return known.content_type;
    }
  }
  return "application/octet-stream";
}

std::string decompress(std::span<const unsigned char> compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) throw std::runtime_error("brotli decoder unavailable");
  std::string output;
  std::array<uint8_t, 64 * 1024> chunk{};
  size_t available_in = compressed.size();
  const uint8_t* next_in = compressed.data();
  // Each round refills the same 64 KiB chunk and appends only the part the decoder wrote, so the
  // output size need not be known beforehand.
  for (;;) {
    size_t available_out = chunk.size();
    uint8_t* next_out = chunk.data();
    const auto result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    output.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return output;
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    // All input was handed over at once, so a decoder asking for more has met truncated data,
    // which counts as corrupt too.
    throw std::runtime_error("corrupt brotli data in the asset table");
  }
}

AssetTable::AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {}

const AssetEntry* AssetTable::find(std::string_view path) const {
  // The search yields the first entry not less than the path, which may be another file or the
  // end, hence the check for equality. On an unsorted table it could miss files that are there.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                                   [](const AssetEntry& entry, std::string_view key) { return entry.path < key; });
  return it != entries_.end() && it->path == path ? &*it : nullptr;
}

const AssetEntry* AssetTable::lookup(std::string_view request_path) const {
  if (request_path.empty()) return find(kAppPage);
  const std::string path(request_path);
  for (const auto& candidate : {path, path + ".html", path + "/index.html"}) {
    if (const auto* entry = find(candidate)) return entry;
  }
  // Routes that exist only inside the page land here, and so does a missing script, which gets the
  // page's HTML. Null comes back only if the table has no application page.
  return find(kAppPage);
}

std::optional<ResolvedAsset> AssetTable::resolve(std::string_view request_path) const {
  const auto* entry = lookup(request_path);
  if (!entry) return std::nullopt;
  return ResolvedAsset{std::string(entry->path), content_type_for(entry->path), decompress(entry->compressed)};
}

}  // namespace velmora::assets
