// Draws a UI draw list over the window: pictures, rounded boxes and glyphs from the font's
// atlas pages, in order, with the text inputs' clipping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Gl.h"

namespace eng {

struct UiDrawList;
class Font;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    void draw(const UiDrawList& list, const Font& font, TextureCache& pictures, int width, int height);

private:
    enum { kPlain, kPicture, kGlyph };
    GlProgram programs_[3];  // plain boxes, pictures, glyphs
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    struct Page {
        GLuint texture = 0;
        std::uint64_t revision = 0;
    };
    std::vector<Page> pages_;
};

}  // namespace eng
