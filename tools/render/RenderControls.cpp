// Draws the editor's panels through the graphics engine into a PNG file, so
// that a person can see what the engine draws.
//
//   klv-render-controls OUTPUT.png [--panel front|rear] [--value V] [--zoom F]
//
// V (0..1) sets every control, F (0.5..4) scales the frame as the editor's
// zoom does.
#include "PanelPreview.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Options {
    const char* output = nullptr;
    bool rear = false;
    double value = 0.5;
    double zoom = 1.0;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--panel" && hasValue) {
            const std::string panel = argv[++i];
            if (panel != "front" && panel != "rear")
                return false;
            options.rear = panel == "rear";
        } else if ((argument == "--value" || argument == "--zoom") && hasValue) {
            char* end = nullptr;
            const double number = std::strtod(argv[++i], &end);
            if (*end != '\0' || !std::isfinite(number))
                return false;
            (argument == "--value" ? options.value : options.zoom) = number;
        } else if (!options.output && argument[0] != '-') {
            options.output = argv[i];
        } else {
            return false;
        }
    }
    return options.output && options.value >= 0.0 && options.value <= 1.0 && options.zoom >= 0.5 &&
           options.zoom <= 4.0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [--panel front|rear] [--value 0..1] [--zoom 0.5..4]\n", argv[0]);
        return 2;
    }
    PanelPreview preview(options.rear, options.value, options.zoom);
    preview.idle();
    if (!preview.writePNG(options.output)) {
        std::fprintf(stderr, "cannot write %s\n", options.output);
        return 1;
    }
    std::printf("%s\n", options.output);
    return 0;
}
