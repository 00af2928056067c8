// trackdesk-cli: every operation of the tracker's SOAP service from the shell.
#include "Tool.h"

int main(int argc, char** argv) { return trackdesk::cli::Run(argc, argv); }
