/*
 * Loads the tray library at run time and resolves the functions the tray calls into one table. The
 * first call of the accessor tries the library names in order and fills the table; later calls
 * return the same one.
 */
#include "host/app/indicator_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace velmora::app {
namespace {

constexpr const char* kLibraries[] = {"libayatana-appindicator3.so.1", "libappindicator3.so.1"};

template <typename Function>
Function symbol(void* library, const char* name) {
  auto* found = ::dlsym(library, name);
  if (!found) throw std::runtime_error(std::string("the tray library lacks ") + name);
  return reinterpret_cast<Function>(found);
}

IndicatorLibrary load() {
  std::string failures;
  for (const char* name : kLibraries) {
    if (void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
      // Only a failed dlopen moves on to the next name; a library that loads but lacks a symbol
      // throws from here.
      return {.indicator_type = symbol<GType (*)()>(library, "app_indicator_get_type"),
              .set_title = symbol<void (*)(AppIndicator*, const gchar*)>(library, "app_indicator_set_title"),
              .set_menu = symbol<void (*)(AppIndicator*, GtkMenu*)>(library, "app_indicator_set_menu"),
              .set_status = symbol<void (*)(AppIndicator*, AppIndicatorStatus)>(library, "app_indicator_set_status")};
    }
    failures += failures.empty() ? "" : "; ";
    // Read right after the failed dlopen, since a further dl call can replace the text.
    failures += ::dlerror();
  }
  throw std::runtime_error("the tray library could not be loaded: " + failures);
}

}  // namespace

const IndicatorLibrary& indicator_library() {
  // A load that throws leaves the variable uninitialised, so a later call tries again.
  static const IndicatorLibrary library = load();
  return library;
}

}  // namespace velmora::app
