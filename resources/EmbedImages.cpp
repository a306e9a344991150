// Writes a C++ source file that holds the given files as byte arrays and a
// table of them by id:
//   klv-embed-images OUTPUT.cpp ID=FILE [ID=FILE...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
    long id;
    std::vector<unsigned char> bytes;
};

bool readImage(const std::string& argument, Image& image)
{
    const auto equals = argument.find('=');
    if (equals == std::string::npos)
        return false;
    char* end = nullptr;
    image.id = std::strtol(argument.c_str(), &end, 10);
    if (end != argument.c_str() + equals)
        return false;
    std::ifstream file(argument.substr(equals + 1), std::ios::binary);
    if (!file)
        return false;
    image.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !image.bytes.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp ID=FILE...\n", argv[0]);
        return 2;
    }
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        Image image;
        if (!readImage(argv[i], image)) {
            std::fprintf(stderr, "cannot read image %s\n", argv[i]);
            return 1;
        }
        images.push_back(std::move(image));
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by klv-embed-images; do not edit.\n#include \"KLVEmbeddedImages.h\"\n\nnamespace {\n");
    for (const Image& image : images) {
        // A string literal of octal escapes compiles far faster than a list
        // of numbers; each escape has three digits, so none runs into the next.
        std::fprintf(out, "const char image%ld[] =\n", image.id);
        for (size_t i = 0; i < image.bytes.size(); ++i) {
            if (i % 64 == 0)
                std::fputs(i ? "\"\n\"" : "\"", out);
            std::fprintf(out, "\\%03o", image.bytes[i]);
        }
        std::fputs("\";\n", out);
    }
    std::fprintf(out, "}  // namespace\n\nconst KLVEmbeddedImage kEmbeddedImages[] = {\n");
    for (const Image& image : images)
        std::fprintf(out, "    {%ld, reinterpret_cast<const unsigned char*>(image%ld), %zu},\n", image.id, image.id,
                     image.bytes.size());
    std::fprintf(out, "};\n\nconst int32_t kNumEmbeddedImages = %zu;\n", images.size());
    const bool written = std::fclose(out) == 0;
    return written ? 0 : 1;
}
