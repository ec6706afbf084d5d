#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::commands {

struct RunningProcess {
  std::string name;
  std::uint64_t start_time = 0;  // seconds since the Unix epoch

  bool operator==(const RunningProcess&) const = default;
};

// One row of the process table as read, before names are chosen.
struct ProcessRow {
  std::optional<std::string> exe_path;  // raw bytes of the executable link, when readable
  std::string name;                     // the kernel's process name, raw bytes
  std::uint64_t start_time = 0;
};

// Reads every process under `proc_root` (normally "/proc"); processes that vanish mid-read are
// left out.
std::vector<ProcessRow> read_process_table(const std::filesystem::path& proc_root);

// One entry per lower-cased name, holding the latest start time among its processes.
std::vector<RunningProcess> reduce_process_table(const std::vector<ProcessRow>& rows);

}  // namespace velmora::commands
