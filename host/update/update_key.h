#pragma once

#include <string_view>

namespace velmora::update {

// The minisign public key setting this executable was built with. Each executable links the one
// definition generated for it from update_key.cpp.in, so a key never reaches the code as an
// input it could be given at run time.
std::string_view update_public_key();

// Whether VELMORA_TEST_UPDATE_ENDPOINT may replace the update endpoint: only in the desktop tests'
// build of the program, so a test can point it at a server of its own.
bool update_endpoint_from_environment();

}  // namespace velmora::update
