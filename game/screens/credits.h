// The credit text: 39 lines, set once at start-up as bb_QLV_CreditText.
#pragma once

#include "native/runtime/array.h"
#include "native/runtime/string.h"

Array<String> MakeCreditText();
