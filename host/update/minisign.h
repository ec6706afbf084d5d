#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora::update {

using KeyId = std::array<unsigned char, 8>;

struct MinisignPublicKey {
  KeyId key_id{};
  std::array<unsigned char, 32> key{};
};

enum class SignatureAlgorithm {
  Legacy,     // "Ed": Ed25519 over the file itself
  Prehashed,  // "ED": Ed25519 over the BLAKE2b-512 hash of the file
};

struct MinisignSignature {
  SignatureAlgorithm algorithm = SignatureAlgorithm::Prehashed;
  KeyId key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment{};
  std::array<unsigned char, 64> global_signature{};
};

// The key setting: the Base64 encoding of a whole public key file (comment line and key line), or
// the key line alone. Throws UpdateError.
MinisignPublicKey parse_public_key(std::string_view setting);

// A signature file, as its text or Base64-encoded as update manifests carry it. Throws
// UpdateError.
MinisignSignature parse_signature(std::string_view text);

// Throws UpdateError unless `signature` was made by `key` over `message` and its trusted comment is
// intact.
void verify_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                      std::span<const unsigned char> message);

}  // namespace velmora::update
