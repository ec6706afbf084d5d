/*
 * Follows one capture child from its first output byte to its exit, on the calling thread. A
 * single poll waits on both pipes and the child's pidfd; bytes read from a pipe are cut into
 * lines, decoded, recorded and searched for failure phrases. When the loop ends, the pipes are
 * drained first and the child is reaped last, so the termination text follows the remaining
 * output. Each stream has its own line splitter, so partial lines of the two never mix.
 */
#include "host/capture/supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "host/capture/child_output.h"

namespace velmora::capture {
namespace {

UniqueFd open_log(const std::optional<std::filesystem::path>& log_file) {
  if (!log_file) return {};
  std::error_code ignored;
  // An error here needs no handling of its own: if the folder is missing, the open fails too, and
  // record() skips a log without a valid descriptor.
  std::filesystem::create_directories(log_file->parent_path(), ignored);
  return UniqueFd(::open(log_file->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
}

// A failed log write loses that line only; the next one is tried again.
void append_ignoring_failure(int fd, std::string_view text) {
  if (::write(fd, text.data(), text.size()) < 0) return;
}

class Supervisor {
 public:
  Supervisor(std::shared_ptr<CaptureChild> child, ChildOutput output, UniqueFd log, const SupervisorSinks& sinks)
      : child_(std::move(child)), log_(std::move(log)), sinks_(sinks) {
    streams_[0].fd = std::move(output.out);
    streams_[1].fd = std::move(output.err);
  }

  void run() {
    while (!wait_for_events()) {
    }
    // The child has ended: whatever it wrote before that is still in the pipes. Output of
    // programs it left behind is not waited for.
    for (auto& stream : streams_) drain(stream);
    record(termination_text(child_->reap()));
  }

 private:
  struct Stream {
    UniqueFd fd;
    LineSplitter lines;
  };

  // True once the child has ended.
  bool wait_for_events() {
    std::array<pollfd, 3> watched{};
    for (size_t i = 0; i < streams_.size(); ++i) watched[i] = {streams_[i].fd.get(), POLLIN, 0};
    // A pidfd becomes readable when its process terminates, so the exit wakes the same poll as the
    // output.
    watched[2] = {child_->pidfd(), POLLIN, 0};
    // An interrupted poll gives false and is repeated by run(); another error ends the loop.
    if (::poll(watched.data(), watched.size(), -1) < 0) return errno != EINTR;
    for (size_t i = 0; i < streams_.size(); ++i) {
      // Tests for more than POLLIN, because a closed pipe may report only a hang-up and read()
      // must run to see the end of the stream.
      if (watched[i].revents != 0) read_once(streams_[i]);
    }
    return watched[2].revents != 0;
  }

  // False when the stream has nothing more to give.
  bool read_once(Stream& stream) {
    std::array<char, 4096> buffer{};
    const ssize_t count = ::read(stream.fd.get(), buffer.data(), buffer.size());
    if (count > 0) {
      for (const auto& line : stream.lines.feed({buffer.data(), static_cast<size_t>(count)})) handle_line(line);
      return true;
    }
    // EINTR gives true so that drain() tries again. EAGAIN gives false but leaves the stream open
    // and its partial line pending.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return errno == EINTR;
    if (count < 0) record(read_error_text(std::strerror(errno)));
    if (auto rest = stream.lines.finish()) handle_line(*rest);
    stream.fd.reset();
    return false;
  }

  void drain(Stream& stream) {
    if (!stream.fd.valid()) return;
    ::fcntl(stream.fd.get(), F_SETFL, O_NONBLOCK);
    while (read_once(stream)) {
    }
    // Needed when EAGAIN ended the loop; after an end of stream, read_once() has already handed
    // out the rest.
    if (auto rest = stream.lines.finish()) handle_line(*rest);
  }

  void handle_line(const std::string& bytes) {
    const std::string text = decode_output(bytes);
    record(text);
    if (auto payload = failure_payload(text)) sinks_.capture_failed(*payload);
  }

  void record(const std::string& text) {
    // The prefix goes to the diagnostics only; the log gets the bare text, which brings its own
    // line feed.
    sinks_.diagnostics(std::string(kDiagnosticPrefix) + text);
    if (log_.valid()) append_ignoring_failure(log_.get(), text);
  }

  std::shared_ptr<CaptureChild> child_;
  std::array<Stream, 2> streams_;
  UniqueFd log_;
  // Held by reference, so the sinks must outlive run().
  const SupervisorSinks& sinks_;
};

}  // namespace

void supervise(std::shared_ptr<CaptureChild> child, ChildOutput output,
               const std::optional<std::filesystem::path>& log_file, const SupervisorSinks& sinks) {
  Supervisor(std::move(child), std::move(output), open_log(log_file), sinks).run();
}

}  // namespace velmora::capture
