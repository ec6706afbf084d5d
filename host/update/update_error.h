#pragma once

#include <stdexcept>

namespace velmora::update {

// A failed check, download, verification or installation; the message is shown to the user.
class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmora::update
