#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::update {

// The running program's argument list, program path first, as it was started.
std::vector<std::string> current_arguments();

// The path the running program was started from, resolved now; after an installation the kernel
// reports the replaced file as deleted, so this is read before anything is installed.
std::filesystem::path current_executable();

// Gives up `bus_name` on the session bus and waits until the bus has done so, so that the
// restarted program owns the single-instance name instead of handing over to the ending one.
void release_bus_name(std::string_view bus_name);

// Takes `bus_name` back after a restart that did not happen, so that later starts hand over to this
// program again instead of running beside it.
void claim_bus_name(std::string_view bus_name);

// Replaces this process with `executable` and `arguments` after `before_exec` has run; answers
// only when that failed, with the system's message.
std::string restart_into(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                         const std::function<void()>& before_exec);

}  // namespace velmora::update
