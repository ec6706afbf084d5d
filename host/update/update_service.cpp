/*
 * Finds, downloads, verifies and installs an update. `check` fetches the manifest and stores a
 * newer version with its package in `found_`; `download_and_install` takes a copy of that, fetches
 * the package, verifies it and hands it to the installer. `mutex_` guards `found_` alone and is
 * not held during a download. Both downloads are given the same cancellable, so one `cancel`
 * reaches either.
 */
#include "host/update/update_service.h"

#include <span>

#include "host/update/executable_install.h"
#include "host/update/minisign.h"
#include "host/update/update_error.h"
#include "host/update/update_url.h"
#include "host/update/version_order.h"

namespace velmora::update {
namespace {

Version version_or_throw(std::string_view text) {
  auto version = parse_version(text);
  if (!version) throw UpdateError("неверный номер версии: " + std::string(text));
  return *version;
}

// The signing script writes "version:" and the version as one tab-separated field of the trusted
// comment, which the signature covers.
void require_signed_version(const MinisignSignature& signature, std::string_view version) {
  const std::string wanted = "version:" + std::string(version);
  std::string_view fields = signature.trusted_comment;
  while (true) {
    const auto end = fields.find('\t');
    // In the last field `end` is npos and substr takes the rest, so the final field is compared
    // before the loop ends.
    if (fields.substr(0, end) == wanted) return;
    if (end == std::string_view::npos) break;
    fields.remove_prefix(end + 1);
  }
  throw UpdateError("подпись обновления выдана не для версии " + std::string(version));
}

void require_trusted_url(const std::string& url) {
  if (!is_trusted_update_url(url)) throw UpdateError("адрес обновления должен начинаться с https://: " + url);
}

std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

}  // namespace

nlohmann::ordered_json to_json(const UpdateInfo& info) {
  return {
      {"version", info.version}, {"currentVersion", info.current_version}, {"date", info.date}, {"body", info.body}};
}

bool is_newer_version(std::string_view candidate, std::string_view current) {
  return version_or_throw(candidate) > version_or_throw(current);
}

UpdateService::UpdateService(UpdateSettings settings, Fetcher fetch)
    : settings_(std::move(settings)), fetch_(std::move(fetch)) {}

std::optional<UpdateInfo> UpdateService::check() {
  // Without a key nothing could ever be installed, so the check refuses before any download.
  parse_public_key(settings_.public_key);
  require_trusted_url(settings_.endpoint);
  const auto manifest =
      parse_update_manifest(fetch_({settings_.endpoint, settings_.max_manifest_bytes, cancellable_.get()}));
  // `platform_package` may throw, and `found_` is assigned after it, so a check that throws leaves
  // the previous finding in place.
  std::optional<FoundUpdate> found;
  if (is_newer_version(manifest.version, settings_.current_version)) {
    found = FoundUpdate{.info = {.version = manifest.version,
                                 .current_version = settings_.current_version,
                                 .date = manifest.pub_date,
                                 .body = manifest.notes},
                        .package = platform_package(manifest)};
  }
  const std::lock_guard lock(mutex_);
  // Also clears an earlier finding when the manifest no longer offers anything newer.
  found_ = found;
  return found ? std::optional(found->info) : std::nullopt;
}

void UpdateService::download_and_install() {
  // Working on a copy keeps version, signature and address from one check together, even if
  // another thread finishes a check during the download.
  std::optional<FoundUpdate> found;
  {
    const std::lock_guard lock(mutex_);
    found = found_;
  }
  if (!found) throw UpdateError("обновление не найдено: сначала проверьте наличие обновлений");
  const auto key = parse_public_key(settings_.public_key);
  const auto signature = parse_signature(found->package.signature);
  // Checked before the download to spare it; the verification below proves the comment genuine.
  require_signed_version(signature, found->info.version);
  require_trusted_url(found->package.url);
  const std::string package = fetch_({found->package.url, settings_.max_package_bytes, cancellable_.get()});
  // Must stay between the download and the install: it throws on a mismatch, so bytes that fail it
  // do not reach the executable. The span points into `package`, which outlives the call.
  verify_signature(key, signature, bytes_of(package));
  install_executable(settings_.executable, package);
}

void UpdateService::cancel() { g_cancellable_cancel(cancellable_.get()); }

}  // namespace velmora::update
