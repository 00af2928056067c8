// trackdesk-docgen OUTDIR VERSION DATE: writes the man pages of
// trackdesk-cli and trackdesk and trackdesk-cli's bash, zsh and fish
// completions into OUTDIR, from the tool's command line and the operation
// table.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "CommandLine.h"
#include "CommandRegistry.h"
#include "CommandTree.h"
#include "Completions.h"
#include "ManPages.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace trackdesk::docgen;
  if (argc != 4) {
    std::cerr << "usage: trackdesk-docgen OUTDIR VERSION DATE\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    const PageInfo info{argv[2], argv[3]};
    std::filesystem::create_directories(dir);
    trackdesk::cli::CommandRegistry registry;
    trackdesk::cli::RegisterCommands(registry);
    const trackdesk::cli::CommandLine command_line(registry);
    const CliDoc cli = ReadCommandLine(command_line);
    Write(dir / "trackdesk-cli.1", CliManPage(cli, info));
    Write(dir / "trackdesk.1", WindowManPage(info));
    Write(dir / "trackdesk-cli.bash", BashCompletion(cli));
    Write(dir / "_trackdesk-cli", ZshCompletion(cli));
    Write(dir / "trackdesk-cli.fish", FishCompletion(cli));
  } catch (const std::exception& e) {
    std::cerr << "trackdesk-docgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
