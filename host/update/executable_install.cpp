/*
 * Writes the new program into a hidden temporary file in the target's own folder, then swaps it in
 * with rename. install_executable drives one PendingFile through a fixed order: write, set the
 * mode, fsync and close, rename, then sync the folder. An error up to and including the rename
 * throws through fail, and the PendingFile destructor closes and unlinks what is left. An error
 * while syncing the folder is ignored; the new program is already in place by then.
 */
#include "host/update/executable_install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "host/update/update_error.h"

namespace velmora::update {
namespace {

[[noreturn]] void fail(const std::filesystem::path& folder, int error) {
  throw UpdateError("не удалось записать обновление в папку " + folder.string() + ": " + std::strerror(error));
}

// The file being written beside the target; removed again unless it was renamed into place.
class PendingFile {
 public:
  explicit PendingFile(const std::filesystem::path& target) : folder_(target.parent_path()) {
    // rename cannot cross filesystems, so the temporary file lives beside the target. mkostemp
    // fills in the six X's inside path_ itself, so path_ then holds the real name.
    path_ = (folder_ / ("." + target.filename().string() + ".update-XXXXXX")).string();
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(folder_, errno);
  }
  ~PendingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  void write_all(std::string_view contents) {
    while (!contents.empty()) {
      const ssize_t written = ::write(fd_, contents.data(), contents.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) fail(folder_, errno);
      // write may accept only part of the data; the loop goes on with the rest.
      contents.remove_prefix(static_cast<size_t>(written));
    }
  }

  void make_executable_like(const std::filesystem::path& target) {
    struct stat existing {};
    // An existing target passes on its permission bits, a missing one gives 0755. The owner's
    // execute bit is added either way, so 0644 becomes 0744.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0755;
    if (::fchmod(fd_, mode | S_IXUSR) != 0) fail(folder_, errno);
  }

  void flush_and_close() {
    if (::fsync(fd_) != 0) fail(folder_, errno);
    // fd_ is cleared before close, so the destructor cannot close the same descriptor number
    // again, even when close reports an error.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) fail(folder_, errno);
  }

  void rename_to(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) fail(folder_, errno);
    renamed_ = true;
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

// Makes the rename itself durable.
void flush_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void install_executable(const std::filesystem::path& target, std::string_view contents) {
  PendingFile pending(target);
  pending.write_all(contents);
  pending.make_executable_like(target);
  pending.flush_and_close();
  pending.rename_to(target);
  flush_folder(target.parent_path());
}

}  // namespace velmora::update
