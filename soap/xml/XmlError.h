// The XML reader's error, soap::XmlError, is declared with all the
// library's exceptions.
#pragma once

#include "soap/Errors.h"
