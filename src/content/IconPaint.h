// Flat pictures painted in code from a few shapes on a 64-unit square: the HUD's icons, the
// stains on dirty goods and the parts of the repair panel. Shapes are drawn in order, each in
// its own colour over the ones before, with a smooth edge.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Textures.h"

namespace lapak::iconpaint {

struct Shape {
    enum Kind { Disc, Ring, Box, Frame, Line, Tri } kind;
    glm::vec2 a, b, c{0.0f};  // centre / half size / third corner, or the segment's ends
    float r = 0.0f;           // radius, corner radius
    float w = 0.0f;           // stroke width
    glm::vec4 color{1.0f};
};

Shape disc(glm::vec2 c, float r);
Shape ring(glm::vec2 c, float r, float w);
Shape box(glm::vec2 c, glm::vec2 half, float r);
Shape frame(glm::vec2 c, glm::vec2 half, float r, float w);
Shape line(glm::vec2 a, glm::vec2 b, float w);
Shape tri(glm::vec2 a, glm::vec2 b, glm::vec2 c);
// The same shape in another colour.
Shape tint(Shape s, glm::vec4 color);

// Signed distance from p to the shape's edge (negative inside), in the 64-unit square.
float distance(const Shape& s, glm::vec2 p);

// How ragged the edges are: each shape's edge moves in and out by up to `amount` units with a
// smooth noise of `cells` cells across (0: clean edges).
struct Rough {
    float amount = 0.0f;
    int cells = 6;
    unsigned seed = 0;
};

// The shapes painted on clear at `pixels` square (64 units across whatever the size).
eng::TextureImage paint(const std::vector<Shape>& shapes, int pixels = 64, Rough rough = {});

}  // namespace lapak::iconpaint
