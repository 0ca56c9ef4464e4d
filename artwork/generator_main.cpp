// The artwork generator of one module: draws its resources and writes its resource section.
#include "resource_pack_writer.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.res\n", argv[0]);
        return 2;
    }
    try {
        artwork::ResourcePack pack;
        artwork::describe_module_artwork(pack);
        pack.write(argv[1]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
