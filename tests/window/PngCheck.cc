// Checks a screenshot of the smoke test: readable, the expected size, and a real picture, not a
// blank or one flat colour. Usage: png_check FILE [WIDTH HEIGHT]. Exit 0 when it looks drawn.
// (A .cc file, so the window test suite's *.cpp glob leaves this program's main out.)
#include <cstdio>
#include <cstdlib>
#include <map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int rc = 0;
    if (argc == 4 && (w != std::atoi(argv[2]) || h != std::atoi(argv[3]))) {
        std::fprintf(stderr, "png_check: %s is %dx%d, expected %sx%s\n", argv[1], w, h, argv[2], argv[3]);
        rc = 1;
    }
    // Colours at 5 bits a channel: a drawn frame has many; a blank one has one or two.
    std::map<int, long> counts;
    const long total = static_cast<long>(w) * h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = px + i * 3;
        ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
    }
    long most = 0;
    for (const auto& [c, k] : counts) most = k > most ? k : most;
    const double share = total ? static_cast<double>(most) / static_cast<double>(total) : 1.0;
    std::printf("png_check: %s %dx%d, %zu colours, the commonest covers %.1f%%\n", argv[1], w, h, counts.size(), share * 100.0);
    if (counts.size() < 16 || share > 0.9) {
        std::fprintf(stderr, "png_check: %s looks blank (one flat colour)\n", argv[1]);
        rc = 1;
    }
    stbi_image_free(px);
    return rc;
}
