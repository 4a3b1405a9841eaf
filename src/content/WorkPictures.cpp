/*
 * Builds tables of named pictures out of tinted shapes and registers them with the texture library
 * as callbacks that paint on request. The name lists come from the same tables, so a picture's
 * place in its table is also its place in the list. Registration and name lists do not depend on
 * each other and may be asked for in either order.
 */
#include "content/WorkPictures.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/IconPaint.h"
#include "engine/render/Textures.h"

namespace lapak {

namespace {

using namespace iconpaint;
using glm::vec2;
using glm::vec4;

// The name is a bare pointer and is not owned: the tables below fill it with string literals and
// the header's constants, which last as long as the program. An empty {} for rough leaves that
// part value-initialised, as the parts and tool icons do.
struct Picture {
    const char* name;
    std::vector<Shape> shapes;
    Rough rough;
};

Shape in(Shape s, vec4 c) { return tint(s, c); }

// Stains: a ragged patch in the grime's colour, a darker heart and a few drops around it. They
// lie over light and dark goods alike, so each keeps some opacity at its edge.
std::vector<Picture> stains() {
    // The fourth number of each colour is its opacity. The two thin layers, sheen at 0.45 and
    // coffeeWash at 0.35, let more of the goods show through than the main colours, which stay at
    // 0.8 or above.
    const vec4 mud{0.40f, 0.27f, 0.14f, 0.94f}, mudDark{0.27f, 0.17f, 0.08f, 0.9f};
    const vec4 dust{0.62f, 0.58f, 0.52f, 0.88f}, dustDark{0.46f, 0.43f, 0.38f, 0.8f};
    const vec4 oil{0.09f, 0.08f, 0.07f, 0.92f}, sheen{0.55f, 0.6f, 0.68f, 0.45f};
    const vec4 coffee{0.45f, 0.27f, 0.12f, 0.9f}, coffeeWash{0.55f, 0.36f, 0.18f, 0.35f};
    const vec4 rust{0.66f, 0.32f, 0.12f, 0.92f}, rustDark{0.45f, 0.2f, 0.08f, 0.85f};
    // Row order is what stainPictureNames returns, so moving a row changes the index of each stain
    // after it.
    return {
        {"noda lumpur",
         {in(disc({30, 33}, 17), mud), in(disc({41, 26}, 10), mud), in(disc({22, 42}, 9), mud), in(disc({31, 34}, 9), mudDark),
          in(disc({52, 46}, 4), mud), in(disc({10, 20}, 3.5f), mud), in(disc({47, 11}, 3), mud), in(disc({14, 55}, 2.5f), mud)},
         {4.0f, 7, 11u}},
        {"noda debu",
         {in(disc({32, 32}, 21), dust), in(disc({24, 26}, 10), dustDark), in(disc({40, 40}, 7), dustDark),
          in(disc({50, 20}, 3), dust), in(disc({14, 46}, 3), dust), in(disc({44, 54}, 2.5f), dust)},
         {6.0f, 9, 23u}},
        {"noda oli",
         {in(disc({32, 34}, 18), oil), in(disc({20, 25}, 9), oil), in(disc({45, 44}, 8), oil), in(disc({54, 30}, 3.5f), oil),
          in(line({22, 30}, {32, 23}, 3), sheen), in(disc({38, 38}, 2.5f), sheen)},
         {2.5f, 6, 37u}},
        {"noda kopi",
         {in(disc({32, 32}, 19), coffeeWash), in(ring({32, 32}, 19, 4.5f), coffee), in(disc({49, 49}, 4), coffee),
          in(disc({55, 40}, 2.5f), coffee)},
         {1.8f, 8, 41u}},
        {"noda karat",
         {in(line({14, 46}, {46, 16}, 16), rust), in(line({20, 52}, {50, 26}, 9), rust), in(disc({30, 32}, 8), rustDark),
          in(disc({52, 50}, 3.5f), rust), in(disc({12, 24}, 3), rust)},
         {4.5f, 7, 53u}},
    };
}

// Parts: drawn in their own colours with a dark outline so they read on the panel's cloth.
std::vector<Picture> parts() {
    const vec4 steel{0.78f, 0.8f, 0.84f, 1.0f}, steelDark{0.45f, 0.48f, 0.53f, 1.0f}, ink{0.1f, 0.09f, 0.08f, 1.0f};
    const vec4 gold{0.93f, 0.74f, 0.25f, 1.0f}, copper{0.86f, 0.5f, 0.24f, 1.0f};
    const vec4 green{0.2f, 0.6f, 0.32f, 1.0f}, red{0.86f, 0.22f, 0.18f, 1.0f}, blue{0.24f, 0.44f, 0.86f, 1.0f};
    const vec4 white{0.96f, 0.95f, 0.9f, 1.0f};
    std::vector<Shape> spring{in(line({32, 6}, {32, 13}, 6), ink)};
    // Six zigzag turns, 7 apart. Turn i starts at y = 13 + 7i, goes right while dropping 3.5, then
    // comes back left to y + 7, where the next turn starts. The last turn starts at 48 and ends at
    // 55, the height at which the tail line below begins.
    for (int i = 0; i < 6; ++i) {
        const float y = 13.0f + 7.0f * static_cast<float>(i);
        spring.push_back(in(line({18, y}, {46, y + 3.5f}, 6), ink));
        spring.push_back(in(line({46, y + 3.5f}, {18, y + 7.0f}, 6), ink));
    }
    spring.push_back(in(line({32, 55}, {32, 60}, 6), ink));
    // The count is taken before the loop because the loop appends to the same vector; testing
    // spring.size() instead would never end. Here it is 14 (top, twelve turn halves, tail), so the
    // finished list has 28 shapes, all the ink ones ahead of the steel ones.
    const std::size_t outline = spring.size();
    for (std::size_t i = 0; i < outline; ++i) {
        // A copy, not a reference: the push_back below may move the vector's storage and leave a
        // reference dangling.
        Shape s = spring[i];
        s.w -= 3.0f;
        spring.push_back(in(s, steel));
    }
    std::vector<Shape> chip{in(box({32, 32}, {17, 17}, 3), ink)};
    // Four pins on each side, at t = 19, 27.6, 36.2 and 44.8, which is nearly even about the
    // middle, 32. They stop at 15 and start again at 49, that is 32 - 17 and 32 + 17, to match the
    // 17 given to the body's box above.
    for (int i = 0; i < 4; ++i) {
        const float t = 19.0f + 8.6f * static_cast<float>(i);
        chip.push_back(in(line({8, t}, {15, t}, 3.5f), gold));
        chip.push_back(in(line({49, t}, {56, t}, 3.5f), gold));
        chip.push_back(in(line({t, 8}, {t, 15}, 3.5f), gold));
        chip.push_back(in(line({t, 49}, {t, 56}, 3.5f), gold));
    }
    chip.push_back(in(box({32, 32}, {15, 15}, 2), {0.16f, 0.17f, 0.2f, 1.0f}));
    chip.push_back(in(disc({23, 23}, 2.5f), steelDark));
    chip.push_back(in(box({34, 36}, {8, 5}, 1), {0.25f, 0.27f, 0.31f, 1.0f}));
    // The repair panel relies on this row order through partPictureNames, so a new part belongs
    // where the panel should lay it out.
    return {
        {"sekrup",
         {in(line({22, 22}, {52, 52}, 13), ink), in(disc({19, 19}, 14), ink), in(line({22, 22}, {52, 52}, 9), steelDark),
          in(line({30, 37}, {37, 30}, 3), steel), in(line({37, 44}, {44, 37}, 3), steel), in(line({44, 51}, {51, 44}, 3), steel),
          in(disc({19, 19}, 11.5f), steel), in(line({12, 19}, {26, 19}, 3.5f), steelDark), in(line({19, 12}, {19, 26}, 3.5f), steelDark)},
         {}},
        {"per", spring, {}},
        {"chip", chip, {}},
        {"baterai",
         {in(box({32, 36}, {15, 23}, 5), ink), in(box({32, 10}, {7, 4}, 1.5f), ink), in(box({32, 11}, {5, 3}, 1), steel),
          in(box({32, 36}, {12, 20}, 4), {0.15f, 0.15f, 0.17f, 1.0f}), in(box({32, 26}, {12, 10}, 3), green),
          in(line({27, 26}, {37, 26}, 3), white), in(line({32, 21}, {32, 31}, 3), white), in(line({27, 47}, {37, 47}, 3), white)},
         {}},
        {"kabel",
         {in(line({8, 18}, {28, 22}, 8), ink), in(line({28, 22}, {38, 40}, 8), ink), in(line({38, 40}, {56, 44}, 8), ink),
          in(line({8, 30}, {24, 36}, 8), ink), in(line({24, 36}, {32, 52}, 8), ink), in(line({32, 52}, {54, 56}, 8), ink),
          in(line({8, 18}, {28, 22}, 5), red), in(line({28, 22}, {38, 40}, 5), red), in(line({38, 40}, {52, 43}, 5), red),
          in(line({8, 30}, {24, 36}, 5), blue), in(line({24, 36}, {32, 52}, 5), blue), in(line({32, 52}, {50, 55}, 5), blue),
          in(line({52, 43}, {59, 45}, 3), copper), in(line({50, 55}, {58, 57}, 3), copper)},
         {}},
    };
}

// Tool icons: white shapes tinted by the image, as the ray's icons are.
std::vector<Picture> toolIcons() {
    // The names are the header's constants, so code that looks an icon up uses the same key. No
    // tint is applied here, which leaves the colour to the image that shows the icon.
    return {
        {kIconSpons,
         {frame({32, 38}, {22, 14}, 5, 4.5f), box({32, 19}, {22, 5}, 3), disc({22, 38}, 3.2f), disc({34, 33}, 2.6f),
          disc({42, 42}, 3.4f), disc({30, 45}, 2.2f)},
         {}},
        {kIconObeng,
         {line({14, 50}, {27, 37}, 13), line({12, 52}, {16, 48}, 9), line({27, 37}, {49, 15}, 5),
          tri({46, 12}, {52, 18}, {55, 9})},
         {}},
    };
}

void addAll(const std::vector<Picture>& pictures, int pixels) {
    auto& lib = eng::textures();
    for (const Picture& p : pictures) {
        if (lib.has(p.name)) continue;  // once per process: a re-add would make the window upload it again
        // The callback holds its own copies because the table is a temporary of addWorkPictures
        // and is gone when that returns; a captured reference to it would dangle if the picture
        // were painted later.
        const std::vector<Shape> shapes = p.shapes;
        const Rough rough = p.rough;
        lib.add(p.name, [shapes, pixels, rough] { return paint(shapes, pixels, rough); });
    }
}

std::vector<std::string> namesOf(const std::vector<Picture>& pictures) {
    std::vector<std::string> out;
    for (const Picture& p : pictures) out.emplace_back(p.name);
    return out;
}

}  // namespace

// The table is built once, on the first call, and the names are kept until the program ends, so
// callers may hold on to the reference. It works whether or not addWorkPictures has run.
const std::vector<std::string>& stainPictureNames() {
    static const std::vector<std::string> names = namesOf(stains());
    return names;
}

const std::vector<std::string>& partPictureNames() {
    static const std::vector<std::string> names = namesOf(parts());
    return names;
}

// Stains and parts are registered at 128 pixels, tool icons at 64. A repeated call builds the
// tables again, but addAll skips the names the library already has.
void addWorkPictures() {
    addAll(stains(), 128);
    addAll(parts(), 128);
    addAll(toolIcons(), 64);
}

}  // namespace lapak
