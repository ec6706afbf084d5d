/*
 * Notes the "main" step, then runs the host and exits with its result.
 */
#include "host/app/host_app.h"
#include "host/app/startup_timeline.h"

int main(int argc, char** argv) {
  velmora::app::note_startup_step("main");
  velmora::app::HostApp host;
  return host.run(argc, argv);
}
