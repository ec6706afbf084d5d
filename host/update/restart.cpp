/*
 * Reads how the process was started from /proc, hands the single-instance name over on the session
 * bus, and replaces the process with execv. Bus calls block until they are answered or fail, and
 * their outcome is not reported. restart_into returns only on failure, which leaves the caller
 * running and able to claim the name back.
 */
#include "host/update/restart.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/base/glib_ptr.h"

namespace velmora::update {

std::vector<std::string> current_arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  size_t start = 0;
  while (start < text.size()) {
    // The kernel ends each argument with a zero byte, so empty arguments survive: "a\0\0" gives
    // "a" and "".
    const size_t end = text.find('\0', start);
    arguments.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return arguments;
}

std::filesystem::path current_executable() {
  std::error_code error;
  // With the error argument a failed read gives an empty path instead of an exception.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

namespace {

// Calls one method of the session bus itself about `bus_name`; a failure is ignored.
void call_bus(const char* method, GVariant* parameters) {
  const auto connection = glib::adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!connection) {
    // The parameters arrive with a floating reference that the call would have consumed; without a
    // connection it is sunk and dropped here.
    g_variant_unref(g_variant_ref_sink(parameters));
    return;
  }
  GVariant* reply = g_dbus_connection_call_sync(connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", method, parameters, G_VARIANT_TYPE("(u)"),
                                                G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply != nullptr) g_variant_unref(reply);
}

}  // namespace

void release_bus_name(std::string_view bus_name) {
  const std::string name(bus_name);
  call_bus("ReleaseName", g_variant_new("(s)", name.c_str()));
}

void claim_bus_name(std::string_view bus_name) {
  // If another program holds the name, the bus refuses at once instead of queueing this one for
  // it.
  constexpr guint32 kDoNotQueue = 4;
  const std::string name(bus_name);
  call_bus("RequestName", g_variant_new("(su)", name.c_str(), kDoNotQueue));
}

std::string restart_into(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                         const std::function<void()>& before_exec) {
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which must stay unchanged until execv.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(executable.c_str()));
  argv.push_back(nullptr);
  if (before_exec) before_exec();
  // exec discards unwritten stdio buffers, so they are flushed last, including anything the hook
  // printed.
  std::fflush(nullptr);
  ::execv(executable.c_str(), argv.data());
  return std::strerror(errno);
}

}  // namespace velmora::update
