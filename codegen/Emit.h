// The emitters: each adds the files it writes, by path relative to the
// source root, to `files`.
#pragma once

#include "Text.h"

namespace codegen {

void EmitOperations(Files& files);
void EmitRecords(Files& files);
void EmitReference(Files& files);

}  // namespace codegen
