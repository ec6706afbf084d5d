#include "host/update/update_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "host/update/testing/loopback_server.h"
#include "host/update/testing/minisign_tool.h"
#include "host/update/update_error.h"

namespace velmora::update {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::write_text;

constexpr std::string_view kNewProgram = "#!/bin/sh\necho 'новая сборка'\n";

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
    serve_manifest("0.2.57", testing::base64(key_->sign(keys_dir_ / "package")));
  }
  void TearDown() override {
    fs::permissions(install_dir_, fs::perms::owner_all);
    fs::remove_all(install_dir_);
  }

  void serve_manifest(std::string_view version, const std::string& signature) {
    server_.serve("/updates/latest.json", manifest(version, server_.url("/velmora-0.2.57"), signature));
  }

  UpdateService service(std::string public_key = key_->setting()) {
    return UpdateService({.endpoint = server_.url("/updates/latest.json"),
                          .public_key = std::move(public_key),
                          .current_version = "0.2.56",
                          .executable = executable_});
  }

  static std::string failure_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const UpdateError& error) {
      return error.what();
    }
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
  EXPECT_EQ(access(executable_.c_str(), X_OK), 0);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"velmora"});
}

TEST_F(UpdateServiceTest, AnswersNothingWhenTheManifestIsNotNewer) {
  for (const char* version : {"0.2.56", "0.2.9", "0.1.99"}) {
    serve_manifest(version, "unused");
    auto updates = service();
    EXPECT_EQ(updates.check(), std::nullopt) << version;
    EXPECT_EQ(failure_of([&] { updates.download_and_install(); }),
              "обновление не найдено: сначала проверьте наличие обновлений");
  }
}

TEST_F(UpdateServiceTest, NeverWritesAPackageWhoseSignatureFails) {
  const auto good = key_->sign(keys_dir_ / "package");
  const std::pair<std::string, std::string> cases[] = {
      {testing::base64(other_key_->sign(keys_dir_ / "package")), "обновление подписано не тем ключом"},
      {testing::base64(good.substr(0, good.size() - 20)), "подпись обновления повреждена"},
      {"bm90IGEgc2lnbmF0dXJl", "подпись обновления повреждена"},
  };
  for (const auto& [signature, expected] : cases) {
    serve_manifest("0.2.57", signature);
    auto updates = service();
    ASSERT_TRUE(updates.check().has_value());
    EXPECT_EQ(failure_of([&] { updates.download_and_install(); }), expected);
    EXPECT_EQ(read_text(executable_), read_text("/bin/true"));
  }
  // The right signature, but the server hands out a different file.
  serve_manifest("0.2.57", testing::base64(good));
  server_.serve("/velmora-0.2.57", std::string(kNewProgram) + "# one more line\n");
  auto updates = service();
  ASSERT_TRUE(updates.check().has_value());
  EXPECT_EQ(failure_of([&] { updates.download_and_install(); }),
            "подпись обновления не сходится: пакет изменён или подписан другим ключом");
  EXPECT_EQ(read_text(executable_), read_text("/bin/true"));
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"velmora"});
}

TEST_F(UpdateServiceTest, RefusesEveryUpdateWithoutAKeyBeforeAnyDownload) {
  int fetches = 0;
  UpdateService updates({.endpoint = "http://127.0.0.1:1/latest.json", .current_version = "0.2.56"},
                        [&fetches](const std::string&) {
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

  serve_manifest("0.2.57", testing::base64(key_->sign(keys_dir_ / "package")));
  server_.serve("/velmora-0.2.57", "", 500);
  auto updates = service();
  ASSERT_TRUE(updates.check().has_value());
  EXPECT_EQ(failure_of([&] { updates.download_and_install(); }),
            "сервер обновлений ответил 500 на " + server_.url("/velmora-0.2.57"));

  UpdateService unreachable({.endpoint = "http://127.0.0.1:1/latest.json", .public_key = key_->setting()});
  EXPECT_TRUE(
      failure_of([&] { unreachable.check(); }).starts_with("не удалось загрузить http://127.0.0.1:1/latest.json: "));
}

TEST_F(UpdateServiceTest, FailsCleanlyWhenTheProgramFolderIsNotWritable) {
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
