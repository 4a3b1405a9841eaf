// Pictures made in code, by name: materials name them in `texture`, UI images in `sprite`.
// Each is made once, on first use. The built-in ones: "white", "circle", "ring", "checker",
// "noise", "grass", "asphalt", "brick", "roof", "wood", "plaster", "leaves"; content adds its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    bool repeat = true;              // tiles (world surfaces) or clamps (UI pictures)
    glm::vec4 pixel(int x, int y) const;
};
using TextureMaker = std::function<TextureImage()>;

class TextureLibrary {
public:
    TextureLibrary();
    void add(const std::string& name, TextureMaker make);  // replaces a picture of that name
    bool has(const std::string& name) const;
    // Made on first call; nullptr for an unknown name (logged once to the developer log).
    const TextureImage* get(const std::string& name);
    // Bumped on every add, so the window can drop pictures it uploaded under an old maker.
    std::uint64_t generation() const { return generation_; }

private:
    struct Entry {
        TextureMaker make;
        std::unique_ptr<TextureImage> image;
    };
    std::map<std::string, Entry> entries_;
    std::map<std::string, bool> warned_;
    std::uint64_t generation_ = 0;
};

// The process's pictures.
TextureLibrary& textures();

// Helpers for makers: a picture filled by `shade(u, v)` with u, v in 0..1 at pixel centres.
TextureImage paintTexture(int width, int height, const std::function<glm::vec4(float u, float v)>& shade,
                          bool repeat = true);
// Smooth value noise in 0..1 that tiles over `period` cells.
float tileNoise(float u, float v, int period, std::uint32_t seed);

}  // namespace eng
