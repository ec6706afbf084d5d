/*
 * Runs the update service end to end against servers on this machine: packages are signed with the
 * real minisign program, served over HTTP, and installed over a copied executable. The suite makes
 * two key pairs and the package file once; each test gets its own server and install folder. A
 * test serves a manifest, runs `check` and, where needed, `download_and_install` on the same
 * service, then compares the error text and the file on disk. Some tests use a counting fetcher or
 * a silent server instead, to show that nothing was fetched or that a wait can be ended.
 */
#include "host/update/update_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <thread>

#include "host/update/testing/loopback_server.h"
#include "host/update/testing/minisign_tool.h"
#include "host/update/update_error.h"

namespace velmora::update {
namespace {

namespace fs = std::filesystem;
using testing::MinisignKey;
using testing::read_text;
using testing::write_text;

constexpr std::string_view kNewProgram = "#!/bin/sh\necho 'новая сборка'\n";

// The trusted comment as the signing script writes it.
std::string comment_for(std::string_view version) {
  return "timestamp:1700000000\tfile:velmora\tversion:" + std::string(version);
}

std::string manifest(std::string_view version, const std::string& url, const std::string& signature) {
  return nlohmann::json{{"version", version},
                        {"notes", "Быстрее;Надёжнее"},
                        {"pub_date", "2026-12-01T10:00:00Z"},
                        {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", signature}}}}}}
      .dump();
}

// A loopback update server with a signed package, and a copy of an executable to replace.
class UpdateServiceTest : public ::testing::Test {
 protected:
  // Key generation starts an outside program, so the keys are made once and shared. The package
  // file written here holds the same bytes `SetUp` serves, which is what makes the signatures
  // match.
  static void SetUpTestSuite() {
    keys_dir_ = testing::make_temp_dir("velmora-update-keys");
    key_ = std::make_unique<testing::MinisignKey>(keys_dir_, "release");
    other_key_ = std::make_unique<testing::MinisignKey>(keys_dir_, "other");
    write_text(keys_dir_ / "package", kNewProgram);
  }
  static void TearDownTestSuite() {
    key_.reset();
    other_key_.reset();
    fs::remove_all(keys_dir_);
  }

  void SetUp() override {
    install_dir_ = testing::make_temp_dir("velmora-update-install");
    executable_ = install_dir_ / "velmora";
    fs::copy_file("/bin/true", executable_);
    server_.serve("/velmora-0.2.57", std::string(kNewProgram));
    serve_manifest("0.2.57", signed_for("0.2.57"));
  }
  void TearDown() override {
    // One test takes write permission from this folder; without giving it back, remove_all could
    // not delete the entries.
    fs::permissions(install_dir_, fs::perms::owner_all);
    fs::remove_all(install_dir_);
  }

  void serve_manifest(std::string_view version, const std::string& signature, std::string package_url = {}) {
    if (package_url.empty()) package_url = server_.url("/velmora-0.2.57");
    server_.serve("/updates/latest.json", manifest(version, package_url, signature));
  }

  // The package's signature, Base64-encoded as the manifest carries it.
  static std::string signed_for(std::string_view version, const MinisignKey& key = *key_) {
    // The default `*key_` is evaluated at each call, so it sees the key made by `SetUpTestSuite`.
    // `false` picks minisign's non-legacy signature.
    return testing::base64(key.sign(keys_dir_ / "package", false, comment_for(version)));
  }

  // The endpoint is plain http, which the service accepts because the server is on this machine.
  // Version 0.2.56 is one patch below the 0.2.57 that `SetUp` offers.
  UpdateSettings settings() const {
    return {.endpoint = server_.url("/updates/latest.json"),
            .public_key = key_->setting(),
            .current_version = "0.2.56",
            .executable = executable_};
  }
  // The service holds a mutex and cannot be copied or moved; returning it as a temporary builds it
  // directly in the caller's variable.
  UpdateService service() const { return UpdateService(settings()); }

  static std::string failure_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const UpdateError& error) {
      return error.what();
    }
    // Returned when nothing threw, so a comparison with an expected message fails instead of
    // passing unnoticed. Exceptions other than UpdateError are not caught.
    return "succeeded";
  }

  // Only the program itself is in its folder: nothing half-written was left behind.
  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(install_dir_)) names.push_back(entry.path().filename());
    return names;
  }

  static inline fs::path keys_dir_;
  static inline std::unique_ptr<testing::MinisignKey> key_;
  static inline std::unique_ptr<testing::MinisignKey> other_key_;
  testing::LoopbackServer server_;
  fs::path install_dir_;
  fs::path executable_;
};

TEST_F(UpdateServiceTest, FindsTheNewerVersionAndInstallsItOverTheExecutable) {
  auto updates = service();
  const auto found = updates.check();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(
      to_json(*found).dump(),
      R"({"version":"0.2.57","currentVersion":"0.2.56","date":"2026-12-01T10:00:00Z","body":"Быстрее;Надёжнее"})");

  updates.download_and_install();
  EXPECT_EQ(read_text(executable_), kNewProgram);
  // The download carries bytes alone, so the execute permission must come from the install step.
  EXPECT_EQ(access(executable_.c_str(), X_OK), 0);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"velmora"});
}

TEST_F(UpdateServiceTest, AnswersNothingWhenTheManifestIsNotNewer) {
  // Equal, then lower by number: 9 is below 56 although "0.2.9" sorts after "0.2.56" as text, and
  // minor 1 is below 2 whatever the patch.
  for (const char* version : {"0.2.56", "0.2.9", "0.1.99"}) {
    serve_manifest(version, "unused");
    auto updates = service();
    EXPECT_EQ(updates.check(), std::nullopt) << version;
    EXPECT_EQ(failure_of([&] { updates.download_and_install(); }),
              "обновление не найдено: сначала проверьте наличие обновлений");
  }
}

// One way of tampering with an update: what the manifest and the server offer, and the refusal.
struct Tampering {
  std::string name;
  std::string signature;
  // The defaults describe the genuine package at the server's own address, so a case states only
  // what it changes.
  std::string package = std::string(kNewProgram);
  std::string package_url{};
  std::size_t max_package_bytes = kMaxPackageBytes;
  std::string refusal{};
};

TEST_F(UpdateServiceTest, NeverWritesATamperedPackage) {
  const auto good = key_->sign(keys_dir_ / "package", false, comment_for("0.2.57"));
  const auto older = key_->sign(keys_dir_ / "package", false, comment_for("0.2.55"));
  auto older_renamed = older;
  // Swaps 14 characters, the 8 of "version:" and the 6 of "0.2.55", and leaves the signatures as
  // they were. The edited text passes the version check before the download, so the verification
  // after it has to catch the change.
  older_renamed.replace(older_renamed.find("version:0.2.55"), 14, "version:0.2.57");
  const std::string wrong_version = "подпись обновления выдана не для версии 0.2.57";
  // The cases stop at different stages. A wrong version or address is refused before the download,
  // the size cap acts during it, and a foreign key or changed bytes are found after it.
  const std::vector<Tampering> cases{
      {.name = "other key",
       .signature = signed_for("0.2.57", *other_key_),
       .refusal = "обновление подписано не тем ключом"},
      {.name = "cut signature",
       .signature = testing::base64(good.substr(0, good.size() - 20)),
       .refusal = "подпись обновления повреждена"},
      {.name = "not a signature", .signature = "bm90IGEgc2lnbmF0dXJl", .refusal = "подпись обновления повреждена"},
      // A genuine package of an older version offered as the newer one.
      {.name = "signed for another version", .signature = signed_for("0.2.55"), .refusal = wrong_version},
      {.name = "no version in the comment",
       .signature = testing::base64(key_->sign(keys_dir_ / "package", false, "timestamp:1700000000\tfile:velmora")),
       .refusal = wrong_version},
      {.name = "version as a prefix", .signature = signed_for("0.2.57.1"), .refusal = wrong_version},
      {.name = "comment edited to the offered version",
       .signature = testing::base64(older_renamed),
       .refusal = "доверенный комментарий подписи обновления изменён"},
      {.name = "package changed",
       .signature = testing::base64(good),
       .package = std::string(kNewProgram) + "# one more line\n",
       .refusal = "подпись обновления не сходится: пакет изменён или подписан другим ключом"},
      {.name = "package over the size cap",
       .signature = testing::base64(good),
       .max_package_bytes = 16,
       .refusal = "ответ сервера обновлений больше 16 байт: " + server_.url("/velmora-0.2.57")},
      {.name = "package over plain http from another machine",
       .signature = testing::base64(good),
       .package_url = "http://updates.example/velmora-0.2.57",
       .refusal = "адрес обновления должен начинаться с https://: http://updates.example/velmora-0.2.57"},
  };
  for (const auto& tampering : cases) {
    SCOPED_TRACE(tampering.name);
    serve_manifest("0.2.57", tampering.signature, tampering.package_url);
    server_.serve("/velmora-0.2.57", tampering.package);
    auto tampered_settings = settings();
    tampered_settings.max_package_bytes = tampering.max_package_bytes;
    UpdateService updates(tampered_settings);
    // Succeeds even for bad signatures and addresses: `check` compares the version and copies the
    // package entry without verifying it.
    ASSERT_TRUE(updates.check().has_value());
    EXPECT_EQ(failure_of([&] { updates.download_and_install(); }), tampering.refusal);
    EXPECT_EQ(read_text(executable_), read_text("/bin/true"));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"velmora"});
  }
}

TEST_F(UpdateServiceTest, RefusesManifestsFromUntrustedAddressesAndOverTheSizeCap) {
  // Counts fetcher calls: the refusal must come before a request is made, not from a failed one.
  int fetches = 0;
  UpdateService plain_http({.endpoint = "http://updates.example/latest.json", .public_key = key_->setting()},
                           [&fetches](const FetchRequest&) {
                             ++fetches;
                             return std::string();
                           });
  EXPECT_EQ(failure_of([&] { plain_http.check(); }),
            "адрес обновления должен начинаться с https://: http://updates.example/latest.json");
  EXPECT_EQ(fetches, 0);

  auto small = settings();
  small.max_manifest_bytes = 64;
  EXPECT_EQ(failure_of([&] { UpdateService(small).check(); }),
            "ответ сервера обновлений больше 64 байт: " + server_.url("/updates/latest.json"));
}

// A server that takes connections and never answers them.
class SilentServer {
 public:
  SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // The port is left at zero, so the system picks a free one at bind, and getsockname then reads
    // it back. Listening is enough for clients to connect: the system completes connections
    // without accept, and nothing ever answers them.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket_); }
  // The destructor closes the socket; a copy would close the same descriptor a second time.
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int socket_;
  int port_ = 0;
};

TEST_F(UpdateServiceTest, CancelEndsADownloadInProgressAndRefusesLaterOnes) {
  const SilentServer silent;
  UpdateService updates({.endpoint = silent.url("/latest.json"), .public_key = key_->setting()});
  std::string failure;
  // `failure` is written by this thread and read only after `join`, so it needs no lock.
  std::thread check([&] { failure = failure_of([&] { updates.check(); }); });
  // Gives the thread time to connect and wait for an answer, so that the cancel interrupts a
  // running download.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto cancelled_at = std::chrono::steady_clock::now();
  updates.cancel();
  check.join();
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled_at, std::chrono::seconds(5));
  EXPECT_TRUE(failure.starts_with("не удалось загрузить " + silent.url("/latest.json") + ": ")) << failure;
  // Same service again: it stays cancelled, so this returns rather than waiting on the silent
  // server.
  EXPECT_TRUE(failure_of([&] { updates.check(); }).starts_with("не удалось загрузить "));
}

TEST_F(UpdateServiceTest, RefusesEveryUpdateWithoutAKeyBeforeAnyDownload) {
  int fetches = 0;
  UpdateService updates({.endpoint = "http://127.0.0.1:1/latest.json", .current_version = "0.2.56"},
                        [&fetches](const FetchRequest&) {
                          ++fetches;
                          return std::string();
                        });
  EXPECT_EQ(failure_of([&] { updates.check(); }),
            "в этой сборке не задан ключ подписи обновлений — автоматическое обновление отключено");
  EXPECT_EQ(fetches, 0);
}

TEST_F(UpdateServiceTest, ReportsManifestsAndPackagesThatCannotBeFetched) {
  server_.serve("/updates/latest.json", "not found", 404);
  EXPECT_EQ(failure_of([&] { service().check(); }),
            "сервер обновлений ответил 404 на " + server_.url("/updates/latest.json"));

  server_.serve("/updates/latest.json", "{\"version\":");
  EXPECT_EQ(failure_of([&] { service().check(); }), "манифест обновлений не является JSON-объектом");

  serve_manifest("0.2.57", signed_for("0.2.57"));
  // The manifest is good again, so the check passes and it is the package download that meets the
  // 500.
  server_.serve("/velmora-0.2.57", "", 500);
  auto updates = service();
  ASSERT_TRUE(updates.check().has_value());
  EXPECT_EQ(failure_of([&] { updates.download_and_install(); }),
            "сервер обновлений ответил 500 на " + server_.url("/velmora-0.2.57"));

  // Nothing is expected to listen on port 1, so the connection itself fails. Only the start of the
  // message is compared, leaving the reason after it open.
  UpdateService unreachable({.endpoint = "http://127.0.0.1:1/latest.json", .public_key = key_->setting()});
  EXPECT_TRUE(
      failure_of([&] { unreachable.check(); }).starts_with("не удалось загрузить http://127.0.0.1:1/latest.json: "));
}

TEST_F(UpdateServiceTest, FailsCleanlyWhenTheProgramFolderIsNotWritable) {
  // Read and execute stay, so the folder can still be entered and listed; creating or replacing
  // files in it is what fails.
  fs::permissions(install_dir_, fs::perms::owner_read | fs::perms::owner_exec);
  fs::path folder = install_dir_;
  // The superuser writes through permission bits; a folder of the kernel's own file system
  // refuses even it.
  if (access(install_dir_.c_str(), W_OK) == 0) folder = "/sys";
  UpdateService updates({.endpoint = server_.url("/updates/latest.json"),
                         .public_key = key_->setting(),
                         .current_version = "0.2.56",
                         .executable = folder / "velmora"});
  ASSERT_TRUE(updates.check().has_value());
  const auto failure = failure_of([&] { updates.download_and_install(); });
  EXPECT_TRUE(failure.starts_with("не удалось записать обновление в папку " + folder.string() + ": ")) << failure;
  EXPECT_EQ(read_text(executable_), read_text("/bin/true"));
}

}  // namespace
}  // namespace velmora::update
