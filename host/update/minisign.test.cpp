/*
 * Exercises parsing and verification with signatures made at run time by the MinisignKey test
 * helper. The suite shares one temporary folder, a package file and two key pairs. Most refusal
 * cases compare the exact message, which shows which check stopped the input and not merely that
 * something did. Both signature algorithms run through the same acceptance and refusal cases.
 */
#include "host/update/minisign.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/update/testing/minisign_tool.h"
#include "host/update/update_error.h"

namespace velmora::update {
namespace {

namespace fs = std::filesystem;
using testing::base64;
using testing::MinisignKey;

std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A package and two key pairs, made once for the whole suite: key generation is the slow part.
class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = testing::make_temp_dir("velmora-minisign");
    trusted_ = std::make_unique<MinisignKey>(dir_, "trusted");
    other_ = std::make_unique<MinisignKey>(dir_, "other");
    testing::write_text(dir_ / "package", package());
  }
  static void TearDownTestSuite() {
    // The keys are static and would otherwise last until the program exits; they are dropped
    // before the folder they were made in.
    trusted_.reset();
    other_.reset();
    fs::remove_all(dir_);
  }

  static std::string package() {
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape. The explicit length counts 1 + 19 bytes, so the whole package is 4116 bytes.
    return std::string(
               "\x7f"
               "ELF new host build\n",
               20) +
           std::string(4096, 'x');
  }

  // Throws UpdateError with the refusal's message.
  static void verify(const std::string& signature_text, const std::string& contents = package(),
                     const std::string& key_setting = trusted_->setting()) {
    verify_signature(parse_public_key(key_setting), parse_signature(signature_text), bytes_of(contents));
  }

  // Answers the refusal's message, or "verified" when nothing was thrown, so a wrongly accepted
  // input shows up as a plain text mismatch in the table of cases.
  static std::string refusal(const std::string& signature_text, const std::string& contents = package()) {
    try {
      verify(signature_text, contents);
    } catch (const UpdateError& error) {
      return error.what();
    }
    return "verified";
  }

  static inline fs::path dir_;
  static inline std::unique_ptr<MinisignKey> trusted_;
  static inline std::unique_ptr<MinisignKey> other_;
};

// Each algorithm is tried with the signature as plain text, with it wrapped in Base64, and with
// the key given as its bare line instead of the full setting.
TEST_F(MinisignTest, AcceptsGoodSignaturesInBothFormsAndEncodings) {
  for (const bool legacy : {false, true}) {
    const auto signature = trusted_->sign(dir_ / "package", legacy);
    EXPECT_EQ(parse_signature(signature).algorithm,
              legacy ? SignatureAlgorithm::Legacy : SignatureAlgorithm::Prehashed);
    EXPECT_NO_THROW(verify(signature)) << "legacy=" << legacy;
    EXPECT_NO_THROW(verify(base64(signature))) << "legacy=" << legacy;
    EXPECT_NO_THROW(verify(signature, package(), trusted_->key_line())) << "legacy=" << legacy;
  }
}

// Replaces one line, counted from 0, and ends every line with a newline. An index past the last
// line throws std::out_of_range, so a case cannot silently test unchanged text.
std::string with_line(const std::string& text, size_t index, const std::string& replacement) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines.at(index) = replacement;
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST_F(MinisignTest, RefusesEverythingButTheTrustedKeysSignatureOfTheExactPackage) {
  for (const bool legacy : {false, true}) {
    const auto good = trusted_->sign(dir_ / "package", legacy);
    const auto by_other_key = other_->sign(dir_ / "package", legacy);
    std::string changed_package = package();
    // Byte 100 lies in the padding after the 20-byte header; flipping its lowest bit turns 'x'
    // into 'y' and keeps the length.
    changed_package[100] ^= 0x01;

    // The first three cases parse well and fail in verification; the changed comment keeps its
    // prefix, so only the global signature catches it. The others fail while parsing. "RWQ" with
    // 96 A's has 99 characters, one short of the padded 100 that encode 74 bytes, so the Base64
    // decoder refuses it.
    const std::pair<std::string, std::string> cases[] = {
        {refusal(good, changed_package), "подпись обновления не сходится: пакет изменён или подписан другим ключом"},
        {refusal(by_other_key), "обновление подписано не тем ключом"},
        {refusal(with_line(good, 2, "trusted comment: timestamp:1700000000\tfile:evil")),
         "доверенный комментарий подписи обновления изменён"},
        {refusal(good.substr(0, good.size() / 2)), "подпись обновления повреждена"},
        {refusal("garbage"), "подпись обновления повреждена"},
        {refusal(""), "подпись обновления повреждена"},
        {refusal(with_line(good, 1, "RWQ" + std::string(96, 'A'))), "подпись обновления повреждена"},
        {refusal(with_line(good, 2, "timestamp:1700000000")), "подпись обновления повреждена"},
    };
    for (const auto& [message, expected] : cases) EXPECT_EQ(message, expected) << "legacy=" << legacy;
  }
}

// Another key's signature carrying the trusted key's id: only the Ed25519 check can catch it.
TEST_F(MinisignTest, RefusesASignatureByAnotherKeyUnderTheTrustedKeyId) {
  const auto good = parse_signature(trusted_->sign(dir_ / "package"));
  auto forged = parse_signature(other_->sign(dir_ / "package"));
  forged.key_id = good.key_id;
  EXPECT_THROW(verify_signature(parse_public_key(trusted_->setting()), forged, bytes_of(package())), UpdateError);
}

// Blank settings get the message about a missing key, the rest the one about a wrong key. The
// header-only file yields a single line, as its final newline adds none, and "RWQAAAA=" decodes to
// 5 bytes instead of 42.
TEST(MinisignPublicKey, RefusesAMissingOrMalformedKeySetting) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "в этой сборке не задан ключ подписи обновлений — автоматическое обновление отключено"},
      {"   ", "в этой сборке не задан ключ подписи обновлений — автоматическое обновление отключено"},
      {"not a key", "ключ подписи обновлений в сборке неверен"},
      {base64("untrusted comment: minisign public key\n"), "ключ подписи обновлений в сборке неверен"},
      {base64("untrusted comment: x\nRWQAAAA=\n"), "ключ подписи обновлений в сборке неверен"},
  };
  for (const auto& [setting, expected] : cases) {
    try {
      parse_public_key(setting);
      // Without this, a setting accepted by mistake would pass the test unnoticed. It does not
      // throw, so the remaining settings are still tried.
      ADD_FAILURE() << "accepted " << setting;
    } catch (const UpdateError& error) {
      EXPECT_EQ(error.what(), expected) << setting;
    }
  }
}

}  // namespace
}  // namespace velmora::update
