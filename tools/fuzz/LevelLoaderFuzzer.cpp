// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a level file, loaded and played on a headless game.
// A broken check aborts with what went wrong, so that libFuzzer keeps the input.

#include "PlayLevelBytes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault =
        virelda::fuzz::playLevelBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "\n%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
