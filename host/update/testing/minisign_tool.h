#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Keys and signatures made by Debian's minisign program, so verification is checked against the
// real tool rather than against itself.
namespace velmora::update::testing {

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_text(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string base64(std::string_view text) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
  std::string result(encoded);
  g_free(encoded);
  return result;
}

inline std::filesystem::path make_temp_dir(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline void run(const std::string& command) {
  ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
}

// One minisign key pair in `dir`, without a password.
class MinisignKey {
 public:
  MinisignKey(const std::filesystem::path& dir, std::string_view name)
      : public_file_(dir / (std::string(name) + ".pub")), secret_file_(dir / (std::string(name) + ".key")) {
    run("minisign -G -W -p '" + public_file_.string() + "' -s '" + secret_file_.string() + "'");
  }

  // The key as the build setting holds it: the whole public key file, Base64-encoded.
  std::string setting() const { return base64(read_text(public_file_)); }
  // The key line alone.
  std::string key_line() const {
    const auto text = read_text(public_file_);
    const auto start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
  }

  // Signs `file`, answering the signature file's text.
  std::string sign(const std::filesystem::path& file, bool legacy = false,
                   std::string_view trusted_comment = "timestamp:1700000000\tfile:velmora") const {
    const auto signature_file = file.string() + ".minisig";
    run("minisign -S " + std::string(legacy ? "-l " : "") + "-s '" + secret_file_.string() + "' -t '" +
        std::string(trusted_comment) + "' -x '" + signature_file + "' -m '" + file.string() + "'");
    return read_text(signature_file);
  }

 private:
  std::filesystem::path public_file_;
  std::filesystem::path secret_file_;
};

}  // namespace velmora::update::testing
