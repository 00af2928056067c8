/*
 * Hands the command line to RunTrackdesk and returns its exit code.
 */
#include "Runner.h"

int main(int argc, char** argv) { return trackdesk::RunTrackdesk(argc, argv); }
