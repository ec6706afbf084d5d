/*
 * Parses minisign public keys and signature files and checks a message against them with
 * libsodium. Both parsers accept plain text or a Base64 wrapping of the whole file, split it into
 * lines and cut the decoded lines into fixed-size fields. verify_signature then compares key ids,
 * checks the signature over the message or its hash, and last checks the signature over the
 * trusted comment. Any mismatch throws UpdateError; returning normally is the only sign of
 * success.
 */
#include "host/update/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "host/update/update_error.h"

namespace velmora::update {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

void ensure_sodium() {
  // sodium_init answers 1 when the library is already initialised, so repeated calls are fine and
  // only a negative result is an error.
  if (sodium_init() < 0) throw UpdateError("библиотека libsodium не запускается");
}

std::optional<std::vector<unsigned char>> decode_base64(std::string_view text) {
  // Four characters carry three bytes; the extra 3 leave room for an incomplete last group. A
  // 56-character key line gets 45 bytes of room and uses 42.
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  size_t length = 0;
  const char* end = nullptr;
  // Because an end pointer is passed, libsodium stops at the first foreign character and reports
  // where, instead of failing. The comparison with the end of the text is what refuses trailing
  // characters. No characters are set to be skipped, so a line break inside the text is refused
  // too.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The views point into `text`, which must outlive them. A final newline adds no empty line, but
// blank lines in between count: "a\n\nb\n" gives three lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view text_of(const std::vector<unsigned char>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

MinisignPublicKey key_from_line(std::string_view line) {
  const auto bytes = decode_base64(trim(line));
  // The 42 bytes are 2 of algorithm, 8 of key id and 32 of key, hence the offsets 2 and 10 below.
  if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    throw UpdateError("ключ подписи обновлений в сборке неверен");
  }
  MinisignPublicKey key;
  std::copy_n(bytes->begin() + 2, key.key_id.size(), key.key_id.begin());
  std::copy_n(bytes->begin() + 10, key.key.size(), key.key.begin());
  return key;
}

// The signature file's text: taken as it is, or decoded when it came Base64-encoded.
std::string signature_file_text(std::string_view text) {
  text = trim(text);
  if (text.starts_with(kUntrustedPrefix)) return std::string(text);
  const auto decoded = decode_base64(text);
  if (!decoded || !text_of(*decoded).starts_with(kUntrustedPrefix)) throw UpdateError("подпись обновления повреждена");
  // Returns a copy, since the decoded bytes end with this function while the caller keeps views
  // into the text.
  return std::string(text_of(*decoded));
}

}  // namespace

MinisignPublicKey parse_public_key(std::string_view setting) {
  setting = trim(setting);
  if (setting.empty()) {
    throw UpdateError("в этой сборке не задан ключ подписи обновлений — автоматическое обновление отключено");
  }
  const auto decoded = decode_base64(setting);
  // A bare key line is valid Base64 as well, so successful decoding does not tell the two forms
  // apart; the comment prefix does.
  if (decoded && text_of(*decoded).starts_with(kUntrustedPrefix)) {
    const auto lines = lines_of(text_of(*decoded));
    if (lines.size() < 2) throw UpdateError("ключ подписи обновлений в сборке неверен");
    return key_from_line(lines[1]);
  }
  return key_from_line(setting);
}

MinisignSignature parse_signature(std::string_view text) {
  const std::string file = signature_file_text(text);
  const auto lines = lines_of(file);
  if (lines.size() < 4 || !lines[2].starts_with(kTrustedPrefix)) throw UpdateError("подпись обновления повреждена");
  const auto signature_line = decode_base64(trim(lines[1]));
  const auto global_line = decode_base64(trim(lines[3]));
  // The 74 bytes are 2 of algorithm, 8 of key id and 64 of signature. The sizes are checked before
  // any copying, so the fixed-size copies below stay in bounds.
  if (!signature_line || signature_line->size() != 74 || !global_line || global_line->size() != 64) {
    throw UpdateError("подпись обновления повреждена");
  }
  MinisignSignature signature;
  const std::string_view algorithm = text_of(*signature_line).substr(0, 2);
  if (algorithm == "Ed") {
    signature.algorithm = SignatureAlgorithm::Legacy;
  } else if (algorithm == "ED") {
    signature.algorithm = SignatureAlgorithm::Prehashed;
  } else {
    throw UpdateError("подпись обновления сделана неизвестным алгоритмом");
  }
  std::copy_n(signature_line->begin() + 2, signature.key_id.size(), signature.key_id.begin());
  std::copy_n(signature_line->begin() + 10, signature.signature.size(), signature.signature.begin());
  // Stored without its prefix, because the global signature covers only the comment's own text:
  // "trusted comment: abc" is kept as "abc".
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  std::copy(global_line->begin(), global_line->end(), signature.global_signature.begin());
  return signature;
}

void verify_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                      std::span<const unsigned char> message) {
  ensure_sodium();
  // The id is not part of the signed bytes, so a match proves nothing by itself; it gives a
  // clearer message before the Ed25519 check decides.
  if (signature.key_id != key.key_id) throw UpdateError("обновление подписано не тем ключом");
  // Declared outside the branch because signed_bytes may view it until the check below. Its 64
  // bytes give the 512-bit hash.
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  std::span<const unsigned char> signed_bytes = message;
  if (signature.algorithm == SignatureAlgorithm::Prehashed) {
    crypto_generichash(digest.data(), digest.size(), message.data(), message.size(), nullptr, 0);
    signed_bytes = digest;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes.data(), signed_bytes.size(),
                                  key.key.data()) != 0) {
    throw UpdateError("подпись обновления не сходится: пакет изменён или подписан другим ключом");
  }
  // The trusted comment is covered by its own signature over the file signature and the comment.
  std::vector<unsigned char> global(signature.signature.begin(), signature.signature.end());
  // The order matters: the 64 signature bytes first, then the comment, so a 20-character comment
  // makes 84 signed bytes.
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) !=
      0) {
    throw UpdateError("доверенный комментарий подписи обновления изменён");
  }
}

}  // namespace velmora::update
