#pragma once

#include <functional>
#include <string>

namespace velmora::update {

// Downloads the body of `url`; throws UpdateError when it cannot be fetched or the server does not
// answer with success. Blocks, so it runs off the main thread.
using Fetcher = std::function<std::string(const std::string& url)>;

std::string fetch_over_http(const std::string& url);

}  // namespace velmora::update
