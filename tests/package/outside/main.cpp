// A program outside the project: the chief header, the port factory, a
// record and the runtime's errors, with nothing but the installed package.
#include <mantisconnect.h>

#include <cstring>
#include <iostream>

int main() {
  NS_mantisconnect::ObjectRef ref;
  ref.set_id(7);
  if (!ref.id_stored()) return 1;
  try {
    NS_mantisconnect::GetServicePort(false, "ftp://example.invalid/");
  } catch (const soap::Error& e) {
    std::cout << e.what() << "\n";
    return std::strstr(e.what(), "Invalid url") ? 0 : 2;
  }
  return 3;
}
