#include "host/capture/capture_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

extern char** environ;

namespace velmora::capture {
namespace {

struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

Pipe make_pipe() {
  std::array<int, 2> ends{};
  // Close-on-exec so that no other program the host starts inherits the child's pipes.
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw LaunchError(std::strerror(errno));
  return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

std::vector<std::string> merged_environment(const std::vector<EnvironmentVariable>& extra) {
  std::set<std::string, std::less<>> overridden;
  for (const auto& [name, value] : extra) overridden.insert(name);
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (!overridden.contains(text.substr(0, text.find('=')))) entries.emplace_back(text);
  }
  for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
  return entries;
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  void connect(int fd, int target) { posix_spawn_file_actions_adddup2(&actions_, fd, target); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// The child starts as if from a fresh shell: every signal at its default action and none blocked,
// whatever the starting thread of the host blocks or ignores (such as SIGPIPE for its writes).
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

// Blocks SIGPIPE for the writing thread and swallows the one a write to a closed pipe raises, so
// the host is never killed by a child that went away.
ssize_t write_without_sigpipe(int fd, std::string_view bytes) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written < 0 && errno == EPIPE) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

// Through syscall(): the C library's <sys/pidfd.h> of this release declares these without C
// linkage, so C++ cannot link against them.
int open_pidfd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

void send_signal(int pidfd, int signal) { ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0); }

}  // namespace

LaunchedChild CaptureChild::launch(const std::filesystem::path& program,
                                   const std::vector<EnvironmentVariable>& extra) {
  Pipe input = make_pipe();
  Pipe out = make_pipe();
  Pipe err = make_pipe();
  SpawnActions actions;
  actions.connect(input.read.get(), STDIN_FILENO);
  actions.connect(out.write.get(), STDOUT_FILENO);
  actions.connect(err.write.get(), STDERR_FILENO);

  const auto environment = merged_environment(extra);
  std::vector<char*> envp;
  for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const std::string path = program.string();
  std::array<char*, 2> argv{const_cast<char*>(path.c_str()), nullptr};

  const SpawnAttributes attributes;
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), envp.data())) {
    throw LaunchError(std::strerror(error));
  }
  UniqueFd pidfd(open_pidfd(pid));
  if (!pidfd.valid()) {
    const int error = errno;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    throw LaunchError(std::strerror(error));
  }
  // A child that stops reading must not block the host's writes: they fail instead.
  ::fcntl(input.write.get(), F_SETFL, O_NONBLOCK);
  auto child = std::make_shared<CaptureChild>(pid, std::move(pidfd), std::move(input.write));
  return {std::move(child), {std::move(out.read), std::move(err.read)}};
}

CaptureChild::CaptureChild(pid_t pid, UniqueFd pidfd, UniqueFd input)
    : pid_(pid), pidfd_(std::move(pidfd)), input_(std::move(input)) {}

void CaptureChild::write_line(std::string_view line) {
  const std::lock_guard lock(input_mutex_);
  if (input_.valid()) write_without_sigpipe(input_.get(), line);
}

void CaptureChild::kill() { send_signal(pidfd_.get(), SIGKILL); }

bool CaptureChild::wait_for_exit(std::chrono::milliseconds limit) {
  pollfd ended{.fd = pidfd_.get(), .events = POLLIN, .revents = 0};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int ready = ::poll(&ended, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

std::optional<int> CaptureChild::reap() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

}  // namespace velmora::capture
