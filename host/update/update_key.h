#pragma once

#include <string_view>

namespace velmora::update {

// The minisign public key setting this executable was built with. Each executable links the one
// definition generated for it from update_key.cpp.in, so a key never reaches the code as an
// input it could be given at run time.
std::string_view update_public_key();

}  // namespace velmora::update
