// Writes the binding's generated sources and its reference page from the
// tables in this folder, or checks that the files in a source tree match.
//
//   mcgen --write <source-root>   rewrite the files that differ
//   mcgen --check <source-root>   exit 1, naming each file that differs
//   mcgen --out <dir>             write every file below <dir>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Emit.h"

namespace {

namespace fs = std::filesystem;

bool Read(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool Write(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out.flush());
}

// The first line where two texts differ, both sides, for the report.
std::string FirstDifference(const std::string& want, const std::string& have) {
  std::istringstream a(want), b(have);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ma = static_cast<bool>(std::getline(a, la));
    const bool mb = static_cast<bool>(std::getline(b, lb));
    if (!ma && !mb) return "  (line endings differ)";
    if (!ma || !mb || la != lb) {
      return "  line " + std::to_string(line) + "\n    tables say: " + (ma ? la : "<end of file>") +
             "\n    file has:   " + (mb ? lb : "<end of file>");
    }
  }
}

int Usage() {
  std::cerr << "usage: mcgen (--write|--check) <source-root> | --out <dir>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string mode = argv[1];
  const fs::path root = argv[2];
  if (mode != "--write" && mode != "--check" && mode != "--out") return Usage();

  codegen::Files files;
  try {
    codegen::EmitRecords(files);
    codegen::EmitOperations(files);
    codegen::EmitReference(files);
  } catch (const std::exception& e) {
    std::cerr << "mcgen: " << e.what() << "\n";
    return 2;
  }

  int stale = 0;
  for (const auto& [relative, content] : files) {
    const fs::path path = root / relative;
    std::string existing;
    const bool present = Read(path, existing);
    if (mode == "--out" || (mode == "--write" && (!present || existing != content))) {
      if (!Write(path, content)) {
        std::cerr << "mcgen: cannot write " << path << "\n";
        return 2;
      }
      if (mode == "--write") std::cout << "wrote " << relative << "\n";
    } else if (mode == "--check" && (!present || existing != content)) {
      ++stale;
      std::cerr << relative << (present ? " differs from the tables:\n" : " is missing\n");
      if (present) std::cerr << FirstDifference(content, existing) << "\n";
    }
  }
  if (stale) {
    std::cerr << stale << " generated file(s) out of date; run: cmake --build <build-dir> "
                 "--target regenerate (and commit the result)\n";
    return 1;
  }
  return 0;
}
