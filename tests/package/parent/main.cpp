/*
 * Exits 0 only if a default-built ObjectRef reports its id as not stored.
 */
#include <mantisconnect.h>

int main() { return NS_mantisconnect::ObjectRef().id_stored() ? 1 : 0; }
