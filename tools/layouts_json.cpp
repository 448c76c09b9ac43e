// SPDX-License-Identifier: MIT
// Writes every window's layout table as JSON (LayoutsJson) to the file it
// is given, for the web page to load.
#include "core/layouts.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    const std::string json = quirsel::LayoutsJson();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(json.data(), std::streamsize(json.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
