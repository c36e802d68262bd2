// A header whose source includes the header that includes it.
#pragma once

#include "x/b.h"
