#pragma once

// Debian's SimpleIni compiles only with these two set; keep them in this one place.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
