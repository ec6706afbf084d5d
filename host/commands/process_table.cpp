#include "host/commands/process_table.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace velmora::commands {

namespace {

namespace fs = std::filesystem;

struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};
using GString = std::unique_ptr<gchar, GFree>;

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::uint64_t> parse_u64(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Boot time from the "btime" line of /proc/stat: start times in /proc/<pid>/stat count from it.
std::uint64_t boot_time(const fs::path& proc_root) {
  std::istringstream lines(read_file(proc_root / "stat").value_or(""));
  constexpr std::string_view kKey = "btime ";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kKey)) return parse_u64(std::string_view(line).substr(kKey.size())).value_or(0);
  }
  return 0;
}

struct StatLine {
  std::string name;
  std::uint64_t start_ticks = 0;
};

// The name sits in parentheses and may itself hold spaces and ")", so fields count from the last ")".
std::optional<StatLine> parse_stat(const std::string& stat) {
  const auto open = stat.find('(');
  const auto close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // After the name: state is field 3 and the start time field 22.
  for (int index = 3; index <= 22; ++index) {
    if (!(fields >> field)) return std::nullopt;
  }
  const auto ticks = parse_u64(field);
  if (!ticks) return std::nullopt;
  return StatLine{stat.substr(open + 1, close - open - 1), *ticks};
}

// The first NUL-separated word of /proc/<pid>/cmdline: the program as it was started, which for
// a Wine game is its Windows path.
std::string first_command_word(const fs::path& cmdline) {
  auto text = read_file(cmdline).value_or("");
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

bool is_pid(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

// Wine command lines carry Windows paths, so both separators end a folder.
std::string_view file_name_part(std::string_view path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string lower_case(const std::string& utf8) {
  GString lowered(g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.size())));
  return lowered.get();
}

// The kernel keeps process names to this many bytes; a longer program name is cut.
constexpr std::size_t kProcessNameLimit = 15;

// The process name, or the command's file name when the process name is that file name cut short.
std::string_view full_name(const ProcessRow& row) {
  if (row.name.size() != kProcessNameLimit) return row.name;
  const auto file_name = file_name_part(row.command);
  return file_name.size() > row.name.size() && file_name.starts_with(row.name) ? file_name : row.name;
}

// The name a process is known by, or nothing when it must be skipped.
std::optional<std::string> candidate_name(const ProcessRow& row) {
  const auto name = full_name(row);
  if (name.empty()) return std::nullopt;
  GString valid(g_utf8_make_valid(name.data(), static_cast<gssize>(name.size())));
  return std::string(valid.get());
}

}  // namespace

std::vector<ProcessRow> read_process_table(const fs::path& proc_root) {
  const std::uint64_t booted = boot_time(proc_root);
  const auto ticks_per_second = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  std::vector<ProcessRow> rows;
  // Processes come and go while the folder is read: every step reports instead of throwing, and a
  // folder that can no longer be listed ends the scan with what was read so far.
  std::error_code error;
  for (fs::directory_iterator entry(proc_root, error), end; !error && entry != end; entry.increment(error)) {
    const auto pid = entry->path().filename().string();
    if (!is_pid(pid)) continue;
    const auto stat_text = read_file(entry->path() / "stat");
    if (!stat_text) continue;
    const auto stat = parse_stat(*stat_text);
    if (!stat) continue;
    rows.push_back(
        {stat->name, first_command_word(entry->path() / "cmdline"), booted + stat->start_ticks / ticks_per_second});
  }
  return rows;
}

std::vector<RunningProcess> reduce_process_table(const std::vector<ProcessRow>& rows) {
  std::map<std::string, std::uint64_t> latest;
  for (const auto& row : rows) {
    const auto name = candidate_name(row);
    if (!name) continue;
    auto [slot, inserted] = latest.try_emplace(lower_case(*name), row.start_time);
    if (!inserted && row.start_time > slot->second) slot->second = row.start_time;
  }
  std::vector<RunningProcess> processes;
  processes.reserve(latest.size());
  for (auto& [name, start_time] : latest) processes.push_back({name, start_time});
  return processes;
}

}  // namespace velmora::commands
