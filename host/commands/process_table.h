#pragma once

#include <cstdint>
#include <filesystem>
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
  std::string name;     // the kernel's process name, raw bytes, at most 15 of them
  std::string command;  // first word of the command line, raw bytes; empty when unreadable
  std::uint64_t start_time = 0;
};

// Reads every process under `proc_root` (normally "/proc"); processes that vanish or cannot be
// read mid-scan are left out.
std::vector<ProcessRow> read_process_table(const std::filesystem::path& proc_root);

// One entry per lower-cased name, holding the latest start time among its processes. The name is
// the process name, not the executable's: under Wine the executable is the loader while the process
// name is the game's ".exe". A name the kernel cut short is completed from the command line.
std::vector<RunningProcess> reduce_process_table(const std::vector<ProcessRow>& rows);

}  // namespace velmora::commands
