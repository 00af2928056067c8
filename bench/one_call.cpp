// A program that makes one call: prints the service's version. Its
// whole-process time is the start-up cost a small tool pays.
//
//   one_call ENDPOINT_URL
#include <cstdio>
#include <exception>

#include "mantisconnect/binding/GetServicePort.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: one_call ENDPOINT_URL\n");
    return 2;
  }
  try {
    const auto port = NS_mantisconnect::GetServicePort(false, argv[1]);
    std::printf("%s\n", port->mc_version().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "one_call: %s\n", e.what());
    return 1;
  }
}
