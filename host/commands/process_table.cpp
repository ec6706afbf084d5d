#include "host/commands/process_table.h"

#include <glib.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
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

std::optional<std::string> read_link(const fs::path& link) {
  std::error_code error;
  auto target = fs::read_symlink(link, error).string();
  if (error) return std::nullopt;
  // The kernel marks a program file replaced while running (as a self-update does) with this suffix;
  // the program is still the same one, so it keeps its name.
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target;
}

bool is_pid(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

std::string file_name_part(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lower_case(const std::string& utf8) {
  GString lowered(g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.size())));
  return lowered.get();
}

// The name a process is known by, or nothing when it must be skipped.
std::optional<std::string> candidate_name(const ProcessRow& row) {
  if (row.exe_path) {
    const auto file_name = file_name_part(*row.exe_path);
    if (g_utf8_validate(file_name.data(), static_cast<gssize>(file_name.size()), nullptr)) {
      if (file_name.empty()) return std::nullopt;
      return file_name;
    }
  }
  if (row.name.empty()) return std::nullopt;
  GString valid(g_utf8_make_valid(row.name.data(), static_cast<gssize>(row.name.size())));
  return std::string(valid.get());
}

}  // namespace

std::vector<ProcessRow> read_process_table(const fs::path& proc_root) {
  const std::uint64_t booted = boot_time(proc_root);
  const auto ticks_per_second = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  std::vector<ProcessRow> rows;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(proc_root, error)) {
    const auto pid = entry.path().filename().string();
    if (!is_pid(pid)) continue;
    const auto stat_text = read_file(entry.path() / "stat");
    if (!stat_text) continue;
    const auto stat = parse_stat(*stat_text);
    if (!stat) continue;
    rows.push_back({read_link(entry.path() / "exe"), stat->name, booted + stat->start_ticks / ticks_per_second});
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
