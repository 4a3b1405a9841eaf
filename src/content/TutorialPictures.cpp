/*
 * Draws small cartoon pictures and registers them as textures, up to four frames for a tutorial
 * step. Each drawing function takes a frame number and returns a list of flat coloured shapes on a
 * 64-unit square whose y grows downwards. The order in the list matters, because later shapes
 * cover earlier ones. The table in clips() ties each step to a name and a drawing.
 * addTutorialPictures walks that table to fill the texture library, and tutorialClip turns a step
 * number into a name from the same table.
 */
#include "content/TutorialPictures.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/IconPaint.h"
#include "engine/render/Textures.h"
#include "game/tutorial/TutorialVideo.h"

namespace lapak {

namespace {

using namespace iconpaint;
using glm::vec2;
using glm::vec4;
using Shapes = std::vector<Shape>;

// The drawings are written for frames 0 to 3 and several treat 3 as the closing one. A larger
// count needs their arithmetic checked first: in spons, frame 4 would give the dirt a radius of 9
// - 11.2, below zero.
constexpr int kFrames = 4;
constexpr int kPixels = 192;

// Some drawings reuse a background colour as an eraser: makan and harga cut with kDinding, tidur
// with kMalam. The cutting shape and the backdrop must keep the same constant, or the cut shows as
// a patch.
const vec4 kLangit{0.55f, 0.75f, 0.9f, 1.0f}, kDinding{0.93f, 0.86f, 0.72f, 1.0f}, kMalam{0.13f, 0.15f, 0.3f, 1.0f};
const vec4 kTanah{0.42f, 0.36f, 0.3f, 1.0f}, kKayu{0.6f, 0.4f, 0.22f, 1.0f}, kKayuGelap{0.4f, 0.26f, 0.14f, 1.0f};
const vec4 kKulit{0.85f, 0.65f, 0.48f, 1.0f}, kHitam{0.12f, 0.1f, 0.09f, 1.0f}, kPutih{0.98f, 0.97f, 0.93f, 1.0f};
const vec4 kAmber{1.0f, 0.7f, 0.0f, 1.0f}, kMerah{0.85f, 0.25f, 0.2f, 1.0f}, kHijau{0.3f, 0.7f, 0.35f, 1.0f};
const vec4 kBiru{0.25f, 0.45f, 0.8f, 1.0f}, kAbu{0.6f, 0.62f, 0.66f, 1.0f}, kLumpur{0.45f, 0.3f, 0.15f, 1.0f};

Shape in(Shape s, vec4 c) { return tint(s, c); }
Shape latar(vec4 c) { return in(box({32, 32}, {32, 32}, 0), c); }
// Fills from `y` down to the bottom edge. Boxes take a centre and half sizes, so y = 50 gives
// centre 57 and half height 7, covering 50 to 64.
Shape lantai(vec4 c, float y = 50) { return in(box({32, (y + 64) * 0.5f}, {32, (64 - y) * 0.5f}, 0), c); }

// A person seen from the front: head, body, legs; `x` its middle, standing on y = 52.
void orang(Shapes& s, float x, vec4 baju, float tinggi = 1.0f) {
    // Only the head and body follow `tinggi`; the legs stay where they are. At 1.0 the body spans
    // 28 to 44, at 0.8 it spans 34 to 50 and overlaps more of the legs.
    const float t = 52 - 30 * tinggi;
    s.push_back(in(box({x - 2.5f, 48}, {1.6f, 4.5f}, 1), kHitam));
    s.push_back(in(box({x + 2.5f, 48}, {1.6f, 4.5f}, 1), kHitam));
    s.push_back(in(box({x, t + 14}, {6, 8}, 3), baju));
    s.push_back(in(disc({x, t + 2}, 5), kKulit));
}

// The point `panjang` away from `pusat` at an angle in radians. As y grows downwards, negative
// angles point up and a growing angle turns clockwise on the picture.
vec2 putar(vec2 pusat, float panjang, float sudut) {
    return {pusat.x + panjang * std::cos(sudut), pusat.y + panjang * std::sin(sudut)};
}

// One drawing per step: frame k of four.
Shapes kakek(int k) {
    Shapes s{latar(kLangit), lantai(kTanah)};
    orang(s, 20, {0.55f, 0.45f, 0.35f, 1}, 0.9f);
    // At height 0.9 the head sits at y = 27. The white disc covers its top, and the smaller face
    // painted next leaves a white rim above it.
    s.push_back(in(disc({20, 24}, 5), {0.88f, 0.88f, 0.86f, 1}));  // white hair behind the face
    s.push_back(in(disc({20, 25.5f}, 4.3f), kKulit));
    orang(s, 46, kBiru);
    s.push_back(in(box({36, 12}, {14, 7}, 4), kPutih));
    s.push_back(in(tri({26, 17}, {31, 17}, {24, 23}), kPutih));
    // One dot more per frame up to three, so frames 2 and 3 look the same.
    for (int i = 0; i <= k % 4 && i < 3; ++i) s.push_back(in(disc({29.0f + 7.0f * static_cast<float>(i), 12}, 2), kHitam));
    return s;
}

Shapes bis(int k) {
    Shapes s{latar(kLangit), lantai({0.3f, 0.3f, 0.32f, 1}, 46)};
    s.push_back(in(line({0, 55}, {64, 55}, 1.5f), kPutih));
    s.push_back(in(box({56, 28}, {1, 18}, 0), kAbu));  // the stop's pole and sign
    s.push_back(in(box({56, 12}, {6, 4}, 1.5f), kBiru));
    // The middle moves through 6, 16, 26 and 36. In the last frame the front edge is at 50, just
    // short of the pole at 56.
    const float x = 6.0f + 10.0f * static_cast<float>(k);
    s.push_back(in(box({x, 36}, {14, 9}, 2.5f), kAmber));
    for (int i = 0; i < 3; ++i) s.push_back(in(box({x - 8.0f + 7.0f * static_cast<float>(i), 33}, {2.5f, 3}, 0.5f), {0.7f, 0.85f, 0.95f, 1}));
    s.push_back(in(disc({x - 8, 46}, 3.2f), kHitam));
    s.push_back(in(disc({x + 8, 46}, 3.2f), kHitam));
    return s;
}

Shapes sapu(int k) {
    Shapes s{latar(kDinding), lantai(kKayu)};
    const vec2 sampah[4] = {{44, 56}, {52, 53}, {38, 59}, {56, 59}};
    // Starting at k removes one piece per frame in array order: four remain in frame 0, and only
    // the one at (56, 59) in frame 3.
    for (int i = k; i < 4; ++i) s.push_back(in(disc(sampah[i], 2.6f), kLumpur));
    const float x = 14.0f + 7.0f * static_cast<float>(k);
    s.push_back(in(line({x + 8, 12}, {x, 52}, 2.2f), kKayuGelap));
    s.push_back(in(tri({x - 7, 60}, {x + 6, 60}, {x, 50}), kAmber));
    // The spray's mist rises where the trash was.
    s.push_back(in(disc({50, 30 - 2.0f * static_cast<float>(k)}, 3.0f + static_cast<float>(k)), {0.8f, 0.95f, 0.85f, 0.5f}));
    return s;
}

Shapes makan(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 44)};
    s.push_back(in(disc({32, 40}, 14), kPutih));
    s.push_back(in(box({32, 31}, {16, 9}, 0), kDinding));  // cut the top: a bowl
    s.push_back(in(box({32, 31.5f}, {14, 1.2f}, 1), {0.95f, 0.85f, 0.5f, 1}));
    for (int i = 0; i < 3; ++i) {
        const float x = 24.0f + 8.0f * static_cast<float>(i);
        // Each wisp climbs 3 units per frame and the remainder drops it back to 24. The `+ i`
        // staggers them: in frame 0 they stand at 24, 21 and 18, so they never all drop together.
        const float y = 24.0f - 3.0f * static_cast<float>((k + i) % 4);
        s.push_back(in(line({x, y}, {x + 2, y - 6}, 1.6f), {1, 1, 1, 0.7f}));
    }
    return s;
}

Shapes lelang(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 46)};
    s.push_back(in(box({32, 48}, {18, 3}, 1), kKayuGelap));  // the block
    const float sudut = -1.9f + 0.45f * static_cast<float>(k % 4 == 3 ? 3 : k);
    const vec2 pangkal{50, 46};
    const vec2 ujung = putar(pangkal, 22, sudut);
    s.push_back(in(line(pangkal, ujung, 2.4f), kKayu));
    s.push_back(in(box(ujung, {6, 4}, 1.5f), kKayuGelap));
    // The ring and the green plate belong to the closing frame alone.
    if (k == 3) {
        s.push_back(in(ring({26, 44}, 8, 1.5f), kAmber));
        s.push_back(in(box({16, 14}, {12, 6}, 2), kHijau));
        s.push_back(in(line({11, 14}, {21, 14}, 2), kPutih));
    }
    return s;
}

Shapes spons(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 48)};
    s.push_back(in(box({30, 36}, {16, 12}, 3), kBiru));
    // The dirt shrinks through radii 9, 6.2, 3.4 and 0.6, while the sponge below swaps between x =
    // 24 and x = 38.
    s.push_back(in(disc({30, 36}, 9.0f - 2.8f * static_cast<float>(k)), kLumpur));
    const float x = 24.0f + ((k % 2) != 0 ? 14.0f : 0.0f);
    s.push_back(in(box({x, 26}, {7, 4.5f}, 2), {0.95f, 0.85f, 0.3f, 1}));
    s.push_back(in(box({x, 23}, {7, 1.5f}, 1), kHijau));
    if (k == 3) s.push_back(in(tri({44, 18}, {48, 14}, {52, 18}), kPutih));
    return s;
}

Shapes obeng(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 48)};
    s.push_back(in(box({32, 38}, {18, 11}, 2), {0.25f, 0.27f, 0.3f, 1}));  // a radio's case
    s.push_back(in(disc({22, 38}, 6), kAbu));
    s.push_back(in(box({40, 34}, {6, 3}, 0.5f), kAmber));
    s.push_back(in(disc({46, 44}, 2), kAbu));
    const float sudut = -2.2f + 0.2f * static_cast<float>(k);
    const vec2 ujung{46, 42};
    // The tip stays fixed on the case and the handle end swings round it, from leaning left at
    // -2.2 to nearly upright at -1.6. The shaft takes the first 10 units of the length, the handle
    // the other 12.
    const vec2 pangkal = putar(ujung, 22, sudut);
    s.push_back(in(line(ujung, putar(ujung, 10, sudut), 1.4f), kAbu));
    s.push_back(in(line(putar(ujung, 10, sudut), pangkal, 4.5f), kMerah));
    if (k >= 2) s.push_back(in(line({36, 16}, {40, 10}, 1.2f), kAmber));
    if (k >= 3) s.push_back(in(line({44, 14}, {50, 10}, 1.2f), kAmber));
    return s;
}

Shapes gudang(int k) {
    Shapes s{latar(kLangit), lantai(kTanah, 52)};
    s.push_back(in(box({32, 32}, {24, 20}, 1), {0.45f, 0.6f, 0.55f, 1}));
    s.push_back(in(tri({6, 13}, {58, 13}, {32, 4}), {0.35f, 0.45f, 0.42f, 1}));
    s.push_back(in(box({32, 38}, {15, 14}, 0), {0.15f, 0.12f, 0.1f, 1}));
    s.push_back(in(box({26, 47}, {5, 4}, 0.5f), kKayu));
    s.push_back(in(box({37, 46}, {4, 5}, 0.5f), {0.7f, 0.55f, 0.35f, 1}));
    // The grill rolls up.
    const float bawah = 52.0f - 7.0f * static_cast<float>(k);
    // The top edge stays at 24 and only the lower edge rises, through 52, 45, 38 and 31, so a
    // strip of grill still hangs in the last frame. The test keeps the half height above zero.
    if (bawah > 25.0f) s.push_back(in(box({32, (24 + bawah) * 0.5f}, {15, (bawah - 24) * 0.5f}, 0), kAbu));
    return s;
}

Shapes harga(int k) {
    Shapes s{latar(kDinding)};
    s.push_back(in(box({32, 34}, {20, 14}, 3), kPutih));
    s.push_back(in(disc({16, 34}, 2.5f), kDinding));
    for (int i = 0; i <= k && i < 3; ++i) s.push_back(in(box({26.0f + 8.0f * static_cast<float>(i), 34}, {2.5f, 6}, 1), kHitam));
    // The three marks are complete in frame 2, so the change to green in frame 3 reads as a
    // separate step.
    s.push_back(in(box({32, 54}, {12, 4}, 2), k == 3 ? kHijau : kAbu));
    return s;
}

Shapes buka(int k) {
    Shapes s{latar(kLangit), lantai(kTanah, 54)};
    s.push_back(in(line({32, 6}, {20, 18}, 1), kHitam));
    s.push_back(in(line({32, 6}, {44, 18}, 1), kHitam));
    // The colour changes between the two narrow frames: wide red, narrow red, narrow green, wide
    // green. The white bar is drawn only on the wide ones, since it is wider than the narrow sign.
    const bool terbuka = k >= 2;
    // The sign turns over: narrow at the turn.
    const float lebar = k == 1 || k == 2 ? 8.0f : 18.0f;
    s.push_back(in(box({32, 30}, {lebar, 12}, 2), terbuka ? kHijau : kMerah));
    if (lebar > 10.0f) s.push_back(in(box({32, 30}, {12, 2}, 1), kPutih));
    return s;
}

Shapes jual(int k) {
    Shapes s{latar(kDinding), lantai(kKayu)};
    orang(s, 14, kBiru);
    orang(s, 50, kHijau);
    // The coin crosses from the right figure to the left one: x is 40, 32, 24, then 16.
    const float x = 40.0f - 8.0f * static_cast<float>(k);
    s.push_back(in(disc({x, 34}, 4), kAmber));
    s.push_back(in(ring({x, 34}, 4, 1), kKayuGelap));
    s.push_back(in(box({40, 30}, {4, 4}, 1), kMerah));  // what is bought
    return s;
}

Shapes rak(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 56)};
    // No cap is needed here: frame 3 puts the fourth unit at x = 50, still inside the picture.
    for (int r = 0; r <= k; ++r) {
        const float x = 14.0f + 12.0f * static_cast<float>(r);
        s.push_back(in(box({x, 44}, {5, 10}, 0.5f), kKayuGelap));
        s.push_back(in(box({x, 38}, {5, 1}, 0), kKayu));
        s.push_back(in(box({x, 46}, {5, 1}, 0), kKayu));
    }
    s.push_back(in(tri({50, 20}, {58, 20}, {54, 12}), kHijau));
    s.push_back(in(box({54, 24}, {2, 4}, 0), kHijau));
    return s;
}

Shapes maling(int k) {
    Shapes s{latar(kDinding), lantai(kKayu)};
    orang(s, 46 - 2.0f * static_cast<float>(k), kHitam);
    // Uses the same offset as the figure above; change both together or the mask slips off the
    // face.
    s.push_back(in(box({46 - 2.0f * static_cast<float>(k), 23}, {5.5f, 1.5f}, 0.5f), kHitam));  // the mask
    // The swing ends at -0.8, which puts the far end near (32, 22), beside the head at (40, 24).
    // The amber strokes appear only in that frame.
    const float sudut = -2.6f + 0.6f * static_cast<float>(k);
    const vec2 tangan{18, 36};
    s.push_back(in(line(tangan, putar(tangan, 20, sudut), 3.5f), kKayu));
    if (k == 3) {
        s.push_back(in(line({34, 18}, {30, 12}, 1.5f), kAmber));
        s.push_back(in(line({38, 16}, {40, 9}, 1.5f), kAmber));
    }
    return s;
}

Shapes bank(int k) {
    Shapes s{latar(kDinding), lantai(kKayu, 52)};
    s.push_back(in(box({32, 44}, {26, 8}, 1), kKayuGelap));  // the counter
    orang(s, 32, kMerah, 0.8f);
    // Painted after the figure so that it hides the legs and most of the body: the counter begins
    // at y = 36, the body at 34.
    s.push_back(in(box({32, 44}, {26, 8}, 1), kKayuGelap));
    const float y = 40.0f + 5.0f * static_cast<float>(k);
    s.push_back(in(box({20, y}, {8, 4}, 1), kHijau));
    s.push_back(in(disc({20, y}, 1.8f), kPutih));
    return s;
}

Shapes hadiah(int k) {
    Shapes s{latar(kLangit)};
    s.push_back(in(disc({32, 32}, 22), kPutih));
    const vec4 warna[4] = {kAmber, kMerah, kHijau, kBiru};
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a turn, so the eight discs are evenly spaced. Each frame adds
        // 0.35 radians, about 20 degrees, while the pointer at the top stays still.
        const float a = 0.785398f * static_cast<float>(i) + 0.35f * static_cast<float>(k);
        s.push_back(in(disc(putar({32, 32}, 13, a), 5), warna[i % 4]));
    }
    s.push_back(in(ring({32, 32}, 22, 2), kKayuGelap));
    s.push_back(in(disc({32, 32}, 3), kKayuGelap));
    s.push_back(in(tri({28, 4}, {36, 4}, {32, 12}), kHitam));
    return s;
}

Shapes tidur(int k) {
    Shapes s{latar(kMalam), lantai({0.3f, 0.25f, 0.3f, 1}, 54)};
    s.push_back(in(disc({50, 12}, 6), {0.98f, 0.95f, 0.75f, 1}));
    // A disc in the night colour, shifted up and left, bites the moon into a crescent.
    s.push_back(in(disc({47, 10}, 5), kMalam));
    s.push_back(in(box({28, 46}, {20, 5}, 1.5f), kKayu));
    s.push_back(in(box({28, 41}, {18, 3}, 1.5f), kBiru));
    s.push_back(in(disc({14, 38}, 4), kKulit));
    for (int i = 0; i <= k && i < 3; ++i) {
        const float x = 22.0f + 7.0f * static_cast<float>(i), y = 30.0f - 6.0f * static_cast<float>(i);
        // Each further letter is larger and stands higher to the right: half sizes 2, 3 and 4 at
        // (22, 30), (29, 24) and (36, 18).
        const float h = 2.0f + static_cast<float>(i);
        s.push_back(in(line({x - h, y - h}, {x + h, y - h}, 1.2f), kPutih));
        s.push_back(in(line({x + h, y - h}, {x - h, y + h}, 1.2f), kPutih));
        s.push_back(in(line({x - h, y + h}, {x + h, y + h}, 1.2f), kPutih));
    }
    return s;
}

// A still picture, the same for any frame. It stays out of clips() because it serves steps that
// have no entry there.
Shapes toko(int /*k*/) {
    Shapes s{latar(kLangit), lantai(kTanah, 54)};
    s.push_back(in(box({32, 36}, {24, 18}, 1), kDinding));
    s.push_back(in(box({32, 18}, {26, 4}, 1), kMerah));
    s.push_back(in(box({32, 42}, {8, 12}, 0.5f), kKayuGelap));
    return s;
}

struct Clip {
    const char* name;
    std::function<Shapes(int)> draw;
};

const std::vector<Clip>& clips() {
    // The position in this list is the step number, so inserting or reordering entries changes
    // which picture a step shows. The table is built on the first call and lives until the program
    // ends.
    static const std::vector<Clip> all = {
        {"kakek", kakek}, {"bis", bis},     {"sapu", sapu},   {"makan", makan},   {"lelang", lelang}, {"spons", spons},
        {"obeng", obeng}, {"gudang", gudang}, {"harga", harga}, {"buka", buka},     {"jual", jual},     {"rak", rak},
        {"maling", maling}, {"bank", bank}, {"hadiah", hadiah}, {"tidur", tidur},
    };
    return all;
}

}  // namespace

void addTutorialPictures() {
    auto& lib = eng::textures();
    for (const Clip& c : clips())
        for (int k = 0; k < kFrames; ++k) {
            const std::string name = TutorialVideo::frameName(c.name, k);
            if (lib.has(name)) continue;  // once per process: a re-add makes the window upload it again
            auto draw = c.draw;
            // Both captures are copies, so the function held by the library does not depend on the
            // loop's variables.
            lib.add(name, [draw, k] { return paint(draw(k), kPixels); });
        }
    // Registered under frame 0 only, as the picture does not move.
    if (!lib.has(TutorialVideo::frameName("toko", 0)))
        lib.add(TutorialVideo::frameName("toko", 0), [] { return paint(toko(0), kPixels); });
}

// Step 0 gives "kakek" and step 15 "tidur"; -1 or 16 falls back to "toko". The names are string
// literals, so the caller may keep the pointer and must not free it.
const char* tutorialClip(int step) {
    const auto& all = clips();
    return step >= 0 && step < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(step)].name : "toko";
}

}  // namespace lapak
