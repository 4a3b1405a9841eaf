// stb_truetype with the project's warnings kept off third-party code.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop
