// A build step, not part of the library: writes the C++ source that holds
// libvips' built-in "srgb" and "cmyk" colour profiles (vips_profiles.h).
//   embed_vips_profiles OUTPUT.cpp

#include <vips/vips.h>

#include <cstdio>
#include <string>

namespace {

bool WriteProfile(std::FILE* out, const char* name, const char* function) {
    VipsBlob* blob = nullptr;
    if (vips_profile_load(name, &blob, nullptr) != 0 || blob == nullptr) {
        std::fprintf(stderr, "libvips has no \"%s\" profile: %s\n", name, vips_error_buffer());
        return false;
    }
    std::size_t size = 0;
    const auto* data = static_cast<const unsigned char*>(vips_blob_get(blob, &size));
    std::fprintf(out, "namespace {\nconst std::uint8_t k%s[] = {", function);
    for (std::size_t i = 0; i < size; ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", data[i]);
    std::fprintf(out, "\n};\n}  // namespace\n\n");
    std::fprintf(out, "std::span<const std::uint8_t> %s() {\n    return k%s;\n}\n\n", function,
                 function);
    vips_area_unref(VIPS_AREA(blob));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || VIPS_INIT(argv[0]) != 0) {
        std::fprintf(stderr, "usage: embed_vips_profiles OUTPUT.cpp\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr)
        return 1;
    std::fprintf(out,
                 "// Made by embed_vips_profiles from libvips %s: do not edit.\n"
                 "#include \"imaging/colour/vips_profiles.h\"\n\nnamespace imaging {\n\n",
                 vips_version_string());
    const bool ok = WriteProfile(out, "srgb", "VipsSrgbProfile") &&
                    WriteProfile(out, "cmyk", "VipsCmykProfile");
    std::fprintf(out, "}  // namespace imaging\n");
    if (std::fclose(out) != 0 || !ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
