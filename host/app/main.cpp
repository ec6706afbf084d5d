#include "host/app/host_app.h"

int main(int argc, char** argv) {
  velmora::app::HostApp host;
  return host.run(argc, argv);
}
