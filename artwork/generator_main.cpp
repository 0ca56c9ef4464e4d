// The artwork generator of one module: draws its resources and writes its resource section.
//   GENERATOR OUTPUT.res [--preview DIR]
//   GENERATOR --check
// With --preview, every bitmap is also written to DIR as a PNG, as the module will show it.
// --check draws everything and lists what would be hard to read (labels touching each other or
// the marks, marks running together, needles brighter behind the pivot); it fails if any.
#include "artwork/resource_pack_writer.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char **argv) {
    bool usage_ok = argc == 2 || (argc == 4 && std::strcmp(argv[2], "--preview") == 0);
    if (!usage_ok) {
        std::fprintf(stderr, "usage: %s OUTPUT.res [--preview DIR]\n       %s --check\n", argv[0], argv[0]);
        return 2;
    }
    try {
        artwork::ResourcePack pack;
        artwork::describe_module_artwork(pack);
        if (std::strcmp(argv[1], "--check") == 0) {
            std::vector<std::string> problems = pack.problems();
            for (const std::string &p : problems) std::printf("%s\n", p.c_str());
            std::printf("%zu bitmaps, %zu problems\n", pack.bitmaps().size(), problems.size());
            return problems.empty() ? 0 : 1;
        }
        pack.write(argv[1]);
        if (argc == 4) pack.write_previews(argv[3]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
