// Small helpers for writing C++ and Markdown text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Schema.h"

namespace codegen {

inline constexpr std::size_t kColumns = 100;

// Generated files by their path relative to the source root.
using Files = std::map<std::string, std::string>;

// "// " comment lines holding `text`, wrapped at kColumns.
std::string Comment(std::string_view indent, std::string_view text);

// head + the parts separated by ", " + tail, broken after a comma where a
// line would grow past kColumns; continuation lines line up after `head`.
std::string Wrapped(std::string_view indent, std::string_view head,
                    const std::vector<std::string>& parts, std::string_view tail);

// The first line of every generated file.
std::string Banner(std::string_view table);

// soap::TextArray or soap::IntegerArray, and its soap::ArrayType description.
std::string ValueArrayType(const Type& t);
std::string ValueArrayDescription(const Type& t);

// The C++ spelling of a type as a parameter, as a result, and its
// soap::TypeRef initializer.
std::string ParamType(const Type& t);
std::string ResultType(const Type& t);
std::string TypeRefInit(const Type& t);
// The type as the reference page names it.
std::string TypeName(const Type& t);

// my_name -> MyName
std::string Pascal(std::string_view snake);

}  // namespace codegen
