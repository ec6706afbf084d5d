/*
 * Runs the restart helpers against real system facilities: a forked child that execs a shell
 * script, this process's own /proc entries and a private D-Bus daemon. The script and the parent
 * test communicate through files in a temporary folder and the exit status.
 */
#include "host/update/restart.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/update/testing/minisign_tool.h"

namespace velmora::update {
namespace {

namespace fs = std::filesystem;

TEST(Restart, ReplacesTheProcessWithTheSameArgumentsAfterTheHook) {
  const auto dir = testing::make_temp_dir("velmora-restart");
  const auto program = dir / "velmora";
  // The script exits with 0 only if the hook's file exists and the arguments were written, so the
  // exit status also proves that the hook ran before exec. "$@" leaves out the program name, and
  // each argument is followed by a bar, which shows that the one with a space stayed whole.
  testing::write_text(program,
                      "#!/bin/sh\n[ -e \"$(dirname \"$0\")/hook-ran\" ] && printf '%s|' \"$@\" > \"$0.args\"\n");
  fs::permissions(program, fs::perms::owner_all);

  // A successful restart replaces the calling process, so it happens in a child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    restart_into(program, {"velmora", "--automation", "velmora://invite/a b"},
                 [&] { testing::write_text(dir / "hook-ran", ""); });
    // Reached only if exec failed. _exit keeps the child from running the test program's exit
    // handlers.
    _exit(42);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(testing::read_text(dir / "velmora.args"), "--automation|velmora://invite/a b|");
  fs::remove_all(dir);
}

TEST(Restart, AnswersTheSystemMessageWhenTheProgramCannotRun) {
  // The empty hook also covers the case where there is nothing to run before exec.
  EXPECT_EQ(restart_into("/nonexistent/velmora", {"velmora"}, {}), "No such file or directory");
}

TEST(Restart, ReadsTheArgumentsAndPathThisProcessStartedWith) {
  const auto arguments = current_arguments();
  ASSERT_FALSE(arguments.empty());
  // Holds only while the test binary is named update_test.
  EXPECT_EQ(fs::path(arguments[0]).filename(), "update_test");
  EXPECT_EQ(current_executable().filename(), "update_test");
}

bool name_has_owner(GDBusConnection* connection, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

TEST(Restart, ReleasesTheSingleInstanceNameAndClaimsItBack) {
  // Starting the test bus points the session bus address at it, so g_bus_get_sync here and in the
  // tested code never reaches the user's real bus.
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  {
    // g_bus_get_sync shares one connection per process. The name is requested on it because the
    // bus lets only the owning connection release a name, and release_bus_name gets this same
    // connection.
    GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    ASSERT_NE(session, nullptr);
    GVariant* reply =
        g_dbus_connection_call_sync(session, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "RequestName", g_variant_new("(su)", "ru.velmora.test", 4u), G_VARIANT_TYPE("(u)"),
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    g_variant_unref(reply);
    // A separate connection asks about ownership from outside, as another program would.
    GDBusConnection* observer = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(bus),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    EXPECT_TRUE(name_has_owner(observer, "ru.velmora.test"));

    release_bus_name("ru.velmora.test");
    EXPECT_FALSE(name_has_owner(observer, "ru.velmora.test"));
    claim_bus_name("ru.velmora.test");
    EXPECT_TRUE(name_has_owner(observer, "ru.velmora.test"));
    g_object_unref(observer);
    // g_test_dbus_down waits for the shared connection to be destroyed, so the references are
    // dropped first.
    g_object_unref(session);
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace velmora::update
