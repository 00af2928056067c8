#include "Text.h"

#include <stdexcept>

namespace codegen {

std::string Comment(std::string_view indent, std::string_view text) {
  std::string out;
  std::string line;
  const std::size_t width = kColumns - indent.size() - 3;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out.append(indent).append("// ").append(line).append("\n");
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line.append(word);
    start = end + 1;
  }
  if (!line.empty()) out.append(indent).append("// ").append(line).append("\n");
  return out;
}

std::string Wrapped(std::string_view indent, std::string_view head,
                    const std::vector<std::string>& parts, std::string_view tail) {
  std::string out(indent);
  out += head;
  const std::size_t align = out.size();
  std::size_t line_start = 0;
  bool first_on_line = true;
  if (parts.empty()) return out + std::string(tail) + "\n";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string piece = parts[i] + (i + 1 < parts.size() ? "," : std::string(tail));
    const std::size_t width = out.size() - line_start + (first_on_line ? 0 : 1) + piece.size();
    if (!first_on_line && width > kColumns) {
      out += "\n";
      line_start = out.size();
      out.append(align, ' ');
      first_on_line = true;
    }
    if (!first_on_line) out += ' ';
    out += piece;
    first_on_line = false;
  }
  return out + "\n";
}

std::string Banner(std::string_view table) {
  return "// Generated from " + std::string(table) +
         " by codegen/; do not edit.\n// Regenerate with: cmake --build build --target regenerate\n";
}

std::string ValueArrayType(const Type& t) {
  if (t.element == Kind::Text) return "soap::TextArray";
  if (t.element == Kind::Integer) return "soap::IntegerArray";
  throw std::logic_error("a value array holds texts or integers");
}

std::string ValueArrayDescription(const Type& t) {
  return t.element == Kind::Integer ? "soap::kIntegerArrayType" : "soap::kTextArrayType";
}

std::string ParamType(const Type& t) {
  switch (t.kind) {
    case Kind::Text: return "const std::string&";
    case Kind::Integer: return "std::int64_t";
    case Kind::Boolean: return "bool";
    case Kind::Bytes: return "const soap::ByteArray&";
    case Kind::DateTime: return "const soap::XSDateTime*";
    case Kind::Record: return "const " + std::string(t.cls) + "*";
    case Kind::RecordArray: return "const " + std::string(t.cls) + "Array&";
    case Kind::ValueArray: return "const " + ValueArrayType(t) + "&";
  }
  throw std::logic_error("unknown kind");
}

std::string ResultType(const Type& t) {
  switch (t.kind) {
    case Kind::Text: return "std::string";
    case Kind::Integer: return "std::int64_t";
    case Kind::Boolean: return "bool";
    case Kind::Bytes: return "soap::ByteArray";
    case Kind::DateTime: return "soap::XSDateTime*";
    case Kind::Record: return std::string(t.cls) + "*";
    case Kind::RecordArray: return std::string(t.cls) + "Array";
    case Kind::ValueArray: return ValueArrayType(t);
  }
  throw std::logic_error("unknown kind");
}

std::string TypeRefInit(const Type& t) {
  switch (t.kind) {
    case Kind::Text: return "{soap::ValueKind::Text}";
    case Kind::Integer: return "{soap::ValueKind::Integer}";
    case Kind::Boolean: return "{soap::ValueKind::Boolean}";
    case Kind::Bytes: return "{soap::ValueKind::Bytes}";
    case Kind::DateTime: return "{soap::ValueKind::DateTime}";
    case Kind::Record: return "{soap::ValueKind::Record, &" + std::string(t.cls) + "::kType}";
    case Kind::RecordArray:
      return "{soap::ValueKind::RecordArray, &" + std::string(t.cls) + "::kType, &k" +
             std::string(t.cls) + "ArrayType}";
    case Kind::ValueArray:
      return "{soap::ValueKind::ValueArray, nullptr, &" + ValueArrayDescription(t) + "}";
  }
  throw std::logic_error("unknown kind");
}

std::string TypeName(const Type& t) {
  switch (t.kind) {
    case Kind::Text: return "text";
    case Kind::Integer: return "integer";
    case Kind::Boolean: return "boolean";
    case Kind::Bytes: return "bytes";
    case Kind::DateTime: return "date-time";
    case Kind::Record: return std::string(t.cls);
    case Kind::RecordArray: return std::string(t.cls) + "Array";
    case Kind::ValueArray: return t.element == Kind::Integer ? "IntegerArray" : "TextArray";
  }
  throw std::logic_error("unknown kind");
}

std::string Pascal(std::string_view snake) {
  std::string out;
  bool up = true;
  for (char c : snake) {
    if (c == '_') {
      up = true;
      continue;
    }
    out += up ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : c;
    up = false;
  }
  return out;
}

}  // namespace codegen
