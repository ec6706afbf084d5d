#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <functional>
#include <string>

namespace velmora::update {

// One download: refused once the body would grow past `max_bytes`, and ended early when
// `cancellable` (if any) is cancelled.
struct FetchRequest {
  std::string url;
  std::size_t max_bytes = 0;
  GCancellable* cancellable = nullptr;
};

// Downloads the body of the request's URL; throws UpdateError when it cannot be fetched, the server
// does not answer with success, a redirect leads to an untrusted address or the body is too big.
// Blocks, so it runs off the main thread.
using Fetcher = std::function<std::string(const FetchRequest& request)>;

std::string fetch_over_http(const FetchRequest& request);

}  // namespace velmora::update
