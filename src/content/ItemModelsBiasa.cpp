// Models of the ordinary goods: kitchenware, vases, instruments, decorations. Fronts face +Z.
#include "content/ItemModelsKit.h"

namespace lapak::itemkit {

namespace {

using glm::vec3;
using glm::vec4;

// Sizes are fractions of r and h, so ceretSeng and tekoPorselen share one shape, and a changed
// factor alters both. With r = 0.09 and h = 0.16 the shoulder cone runs from 0.16 to 0.216, and
// the knob centred at 0.219 hides its tip.
void ceret(Model& m, vec4 body, float r, float h) {
    m.cyl({0, 0, 0}, r, h, body, 14);
    m.cone({0, h, 0}, r * 0.9f, h * 0.35f, body, 14);
    m.sphere({0, h * 1.37f, 0}, r * 0.15f, col::black);  // lid knob
    m.tiltedBox({r * 1.2f, h * 0.55f, 0}, {r * 0.9f, r * 0.28f, r * 0.28f}, 40.0f, body);  // spout
    // The post spans 0.25h to 0.95h. The two bars after it run from x = -1.1r, the post's centre
    // line, to -0.6r inside the body, so neither joint shows a gap.
    m.box({-r * 1.1f, h * 0.6f, 0}, {r * 0.14f, h * 0.7f, r * 0.2f}, col::black);            // handle
    m.box({-r * 0.85f, h * 0.93f, 0}, {r * 0.5f, r * 0.14f, r * 0.2f}, col::black);
    m.box({-r * 0.85f, h * 0.27f, 0}, {r * 0.5f, r * 0.14f, r * 0.2f}, col::black);
}
void ceretSeng(Model& m) { ceret(m, col::silver, 0.09f, 0.16f); }
void tekoPorselen(Model& m) {
    ceret(m, col::white, 0.08f, 0.12f);
    // 2 mm wider than the body (0.082 against 0.08); at an equal radius the two surfaces would
    // coincide and flicker.
    m.cyl({0, 0.05f, 0}, 0.082f, 0.015f, col::blue, 14);  // painted band
}

void setrikaArang(Model& m) {
    m.box({0, 0.05f, 0}, {0.22f, 0.1f, 0.11f}, col::black);
    // With 3 segments the cone is a three-sided pyramid; placed where the box ends (x = 0.11), it
    // gives the iron its pointed front.
    m.cone({0.11f, 0.0f, 0}, 0.055f, 0.1f, col::black, 3);
    m.cone({0.02f, 0.1f, 0}, 0.05f, 0.04f, col::darkGrey, 8);  // chimney
    m.box({-0.01f, 0.17f, 0}, {0.16f, 0.025f, 0.03f}, col::wood);  // handle
    m.box({-0.08f, 0.135f, 0}, {0.015f, 0.05f, 0.015f}, col::black);
    m.box({0.06f, 0.135f, 0}, {0.015f, 0.05f, 0.015f}, col::black);
    for (int i = 0; i < 3; ++i) m.box({-0.04f + 0.04f * static_cast<float>(i), 0.06f, 0.056f}, {0.015f, 0.02f, 0.004f}, col::red);
}
// Same shape as setrikaArang, so an edit there alters both table entries.
void setrikaTua(Model& m) { setrikaArang(m); }

// The discs stack: the rim's base, 0.025, is the sum of the two heights below it (0.01 + 0.015).
// Changing a height means moving the bases above it.
void piringKaleng(Model& m) {
    m.cyl({0, 0, 0}, 0.08f, 0.01f, col::white, 16);
    m.cyl({0, 0.01f, 0}, 0.12f, 0.015f, col::white, 16);
    m.cyl({0, 0.025f, 0}, 0.125f, 0.004f, col::blue, 16);  // enamel rim
}

void gelasBlirik(Model& m) {
    m.cyl({0, 0, 0}, 0.045f, 0.1f, col::white, 12);
    m.cyl({0, 0.07f, 0}, 0.047f, 0.012f, col::green, 12);  // the stripe
    // Runs from 0.098 to 0.104, past the glass top at 0.1, so its cap covers the white one instead
    // of sharing a plane with it.
    m.cyl({0, 0.098f, 0}, 0.047f, 0.006f, col::green, 12);
    m.box({0.055f, 0.05f, 0}, {0.015f, 0.06f, 0.012f}, col::white);
}

// Lying cylinders are placed by their centre, so y = 0.04 equals the largest radius and brings the
// underside down to about y = 0.
void payungLipat(Model& m) {
    m.cylX({0, 0.04f, 0}, 0.04f, 0.28f, col::blue, 8);
    m.cylX({0.145f, 0.04f, 0}, 0.03f, 0.02f, col::black, 8);
    m.cylX({-0.17f, 0.04f, 0}, 0.018f, 0.06f, col::black, 8);  // handle
    m.box({-0.02f, 0.04f, 0.041f}, {0.05f, 0.012f, 0.004f}, col::black);  // strap
}

void termos(Model& m) {
    m.cyl({0, 0, 0}, 0.06f, 0.28f, col::red, 12);
    m.cyl({0, 0.28f, 0}, 0.045f, 0.05f, col::silver, 12);  // cup-lid
    m.cyl({0, 0.03f, 0}, 0.062f, 0.02f, col::silver, 12);
    m.box({-0.072f, 0.16f, 0}, {0.02f, 0.14f, 0.03f}, col::black);
}

// Tiers repeat every 0.085, a 0.08 can plus its 0.005 rim. The third ends at 0.255, below the
// crossbar at 0.319; a fourth would reach 0.34 and need a taller frame.
void rantang(Model& m) {
    for (int i = 0; i < 3; ++i) {
        m.cyl({0, 0.085f * static_cast<float>(i), 0}, 0.08f, 0.08f, i % 2 ? col::red : col::silver, 14);
        m.cyl({0, 0.085f * static_cast<float>(i) + 0.08f, 0}, 0.082f, 0.005f, col::grey, 14);
    }
    m.box({-0.09f, 0.16f, 0}, {0.012f, 0.32f, 0.025f}, col::silver);  // carrying frame
    m.box({0.09f, 0.16f, 0}, {0.012f, 0.32f, 0.025f}, col::silver);
    m.box({0, 0.325f, 0}, {0.19f, 0.012f, 0.025f}, col::silver);
    m.box({0, 0.345f, 0}, {0.06f, 0.03f, 0.02f}, col::black);
}

void kasetPita(Model& m) {
    m.box({0, 0.006f, 0}, {0.1f, 0.012f, 0.064f}, col::black);
    m.box({0, 0.0125f, 0}, {0.08f, 0.002f, 0.04f}, col::cream);  // label
    // The hubs rise to 0.015, above the label's top at 0.0135; lower ones would be buried in it.
    m.cyl({-0.02f, 0.012f, 0}, 0.01f, 0.003f, col::wood, 8);
    m.cyl({0.02f, 0.012f, 0}, 0.01f, 0.003f, col::wood, 8);
}

// The parts overlap so the outline has no gap: belly up to 0.8h, neck 0.7h to 0.95h, lip 0.92h to
// h. The full height is therefore h whatever r is. r must not be zero, because the belly's stretch
// divides by it.
void vas(Model& m, vec4 body, vec4 band, float r, float h) {
    m.cyl({0, 0, 0}, r * 0.6f, h * 0.08f, body, 12);
    // The squash makes the vertical radius 0.4h, equal to the centre's height, so the belly
    // touches y = 0 at any proportions. For r = 0.06 and h = 0.22 the factor is 0.088 / 0.06,
    // about 1.47.
    m.sphere({0, h * 0.4f, 0}, r, body, {1.0f, h * 0.4f / r, 1.0f});
    m.cyl({0, h * 0.7f, 0}, r * 0.35f, h * 0.25f, body, 12);  // neck
    m.cyl({0, h * 0.92f, 0}, r * 0.5f, h * 0.08f, band, 12);  // lip
    // The belly is widest at 0.4h, where this band starts, so 1% more radius is enough to keep it
    // outside.
    m.cyl({0, h * 0.4f, 0}, r * 1.01f, h * 0.06f, band, 12);
}
void vasPlastik(Model& m) { vas(m, col::blue, col::white, 0.06f, 0.22f); }
void vasKeramik(Model& m) { vas(m, col::cream, col::blue, 0.08f, 0.3f); }
void guciTanahLiat(Model& m) { vas(m, col::clay, col::darkWood, 0.14f, 0.4f); }
void guciDinasti(Model& m) {
    vas(m, col::white, col::blue, 0.15f, 0.48f);
    m.cyl({0, 0.25f, 0}, 0.152f, 0.04f, col::blue, 12);
    m.box({0.15f, 0.36f, 0}, {0.03f, 0.06f, 0.02f}, col::gold);  // lugs
    m.box({-0.15f, 0.36f, 0}, {0.03f, 0.06f, 0.02f}, col::gold);
}

// The bases are running sums: tank to 0.14, stem to 0.18, glass to 0.3, hood to 0.36. A changed
// height shifts the bases that follow.
void petromaks(Model& m) {
    m.cyl({0, 0, 0}, 0.09f, 0.14f, col::silver, 12);  // fuel tank
    m.cyl({0, 0.14f, 0}, 0.02f, 0.04f, col::silver, 8);
    m.cyl({0, 0.18f, 0}, 0.07f, 0.12f, col::glass, 12);  // glass chimney
    m.sphere({0, 0.23f, 0}, 0.03f, col::cream);          // mantle
    m.cone({0, 0.3f, 0}, 0.09f, 0.06f, col::silver, 12);  // hood
    m.cyl({0, 0.36f, 0}, 0.015f, 0.03f, col::silver, 8);
    m.box({0, 0.4f, 0}, {0.14f, 0.01f, 0.01f}, col::silver);  // handle
    m.cylX({0.1f, 0.06f, 0}, 0.008f, 0.05f, col::red, 6);  // pump
}

void cerminHias(Model& m) {
    m.box({0, 0.015f, 0.02f}, {0.22f, 0.03f, 0.08f}, col::darkWood);
    m.cylZ({0, 0.22f, 0}, 0.16f, 0.025f, col::gold, 16);
    // The front lies at z = 0.015 against 0.0125 for the gold disc, and the smaller radius leaves
    // a 2.5 cm gold ring as the frame.
    m.cylZ({0, 0.22f, 0.013f}, 0.135f, 0.004f, col::glass, 16);
    m.box({0, 0.05f, -0.02f}, {0.05f, 0.08f, 0.02f}, col::gold);
}

void helmRetro(Model& m) {
    // The vertical radius is 0.14 * 0.9 = 0.126, so the dome's bottom is at 0.004, hidden inside
    // the flattened rim (0.002 to 0.038).
    m.sphere({0, 0.13f, 0}, 0.14f, col::red, {1.0f, 0.9f, 1.1f});
    m.sphere({0, 0.02f, 0}, 0.15f, col::red, {1.0f, 0.12f, 1.12f});  // the rim
    m.cylZ({0, 0.16f, 0.15f}, 0.03f, 0.01f, col::cream, 8);  // badge
    m.box({0, 0.1f, 0.14f}, {0.2f, 0.04f, 0.03f}, col::glass);  // goggles
    m.box({0, 0.255f, 0}, {0.03f, 0.012f, 0.26f}, col::white);  // racing stripe
}

void mesinKetik(Model& m) {
    m.box({0, 0.04f, 0}, {0.34f, 0.08f, 0.28f}, col::green);
    m.tiltedBox({0, 0.09f, 0.06f}, {0.3f, 0.02f, 0.14f}, 0.0f, col::green);
    // Row 0 is the back row. The (2 - r) term makes it the highest: key bases step down from 0.104
    // through 0.092 to 0.08 as z grows toward the typist.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            m.cyl({-0.12f + 0.034f * static_cast<float>(c), 0.08f + 0.012f * static_cast<float>(2 - r),
                   0.08f + 0.03f * static_cast<float>(r)},
                  0.011f, 0.02f, col::black, 8);
    m.cylX({0, 0.12f, -0.08f}, 0.03f, 0.4f, col::black, 10);  // platen
    // The lower edge at 0.14 is just inside the platen at this depth, so the sheet seems to come
    // out of the roller.
    m.box({0, 0.19f, -0.1f}, {0.2f, 0.1f, 0.003f}, col::white);  // a sheet of paper
    m.box({-0.22f, 0.13f, -0.08f}, {0.05f, 0.01f, 0.01f}, col::silver);  // return lever
}

void gitar(Model& m) {
    // Lying on its back, neck along +X.
    m.cyl({-0.2f, 0, 0}, 0.19f, 0.1f, col::wood, 16);
    // The two discs overlap from x = -0.1 to -0.01 and form the waisted body. They share a top
    // height and a colour, so the overlap looks like one face; different colours would flicker
    // there.
    m.cyl({0.05f, 0, 0}, 0.15f, 0.1f, col::wood, 16);
    m.cyl({0.0f, 0.1f, 0}, 0.045f, 0.002f, col::black, 12);  // sound hole
    m.box({-0.22f, 0.105f, 0}, {0.03f, 0.01f, 0.1f}, col::darkWood);  // bridge
    // Starts at x = 0.17, 3 cm inside the upper disc, and ends at 0.67, 2 cm inside the head,
    // which closes both joints.
    m.box({0.42f, 0.08f, 0}, {0.5f, 0.03f, 0.055f}, col::darkWood);  // neck
    m.box({0.72f, 0.075f, 0}, {0.14f, 0.025f, 0.08f}, col::darkWood);  // head
    for (int i = 0; i < 3; ++i) {
        m.cylZ({0.68f + 0.035f * static_cast<float>(i), 0.085f, 0.05f}, 0.006f, 0.03f, col::silver, 6);
        m.cylZ({0.68f + 0.035f * static_cast<float>(i), 0.085f, -0.05f}, 0.006f, 0.03f, col::silver, 6);
    }
    m.box({0.2f, 0.1f, 0}, {0.84f, 0.004f, 0.035f}, col::silver);  // strings
}

void biola(Model& m) {
    // Squashed to a 0.03 vertical radius around y = 0.03, so the body rests on y = 0 and is 0.06
    // thick, the same as the waist box.
    m.sphere({-0.1f, 0.03f, 0}, 0.1f, col::clay, {1.0f, 0.3f, 0.9f});
    m.sphere({0.07f, 0.03f, 0}, 0.085f, col::clay, {1.0f, 0.3f, 0.9f});
    m.box({-0.015f, 0.03f, 0}, {0.07f, 0.06f, 0.11f}, col::clay);  // waist
    m.box({0.24f, 0.05f, 0}, {0.24f, 0.02f, 0.03f}, col::black);  // fingerboard
    m.cylZ({0.38f, 0.05f, 0}, 0.02f, 0.02f, col::darkWood, 8);  // scroll
    m.box({-0.1f, 0.065f, 0}, {0.01f, 0.02f, 0.06f}, col::cream);  // bridge
    // Runs from the bridge at x = -0.1 to 0.3, with its underside at 0.0635, clear of the
    // fingerboard's top at 0.06.
    m.box({0.1f, 0.065f, 0}, {0.4f, 0.003f, 0.02f}, col::silver);
}

void jamDinding(Model& m) {
    // Set down on its back, face up.
    m.box({0, 0.025f, 0}, {0.26f, 0.05f, 0.5f}, col::darkWood);
    // With the clock on its back, +Y is the front, so layers are ordered by height: dial top
    // 0.054, hands from 0.0545. The pendulum likewise lies on top of its window, not behind it.
    m.cyl({0, 0.05f, -0.12f}, 0.1f, 0.004f, col::cream, 16);
    m.box({0, 0.056f, -0.1f}, {0.006f, 0.003f, 0.06f}, col::black);
    m.box({0.025f, 0.056f, -0.12f}, {0.05f, 0.003f, 0.006f}, col::black);
    m.box({0, 0.051f, 0.12f}, {0.16f, 0.003f, 0.2f}, col::glass);  // pendulum window
    m.cyl({0, 0.053f, 0.17f}, 0.03f, 0.004f, col::brass, 10);
    m.box({0, 0.054f, 0.1f}, {0.006f, 0.003f, 0.1f}, col::brass);
}

void mesinJahit(Model& m) {
    m.box({0, 0.025f, 0}, {0.4f, 0.05f, 0.2f}, col::darkWood);  // base
    m.box({0.13f, 0.14f, 0}, {0.08f, 0.18f, 0.08f}, col::black);  // pillar
    m.box({-0.02f, 0.25f, 0}, {0.38f, 0.07f, 0.08f}, col::black);  // arm
    m.box({-0.17f, 0.14f, 0}, {0.05f, 0.16f, 0.05f}, col::black);  // head
    m.cyl({-0.17f, 0.05f, 0}, 0.004f, 0.04f, col::silver, 6);        // needle
    m.cylZ({0.2f, 0.22f, 0}, 0.06f, 0.02f, col::silver, 14);        // hand wheel
    m.box({-0.02f, 0.25f, 0.041f}, {0.2f, 0.02f, 0.002f}, col::gold);  // decal
    m.cyl({0.02f, 0.285f, 0}, 0.012f, 0.03f, col::silver, 6);        // spool pin
    // The reel covers 0.29 to 0.31 of a pin that runs from 0.285 to 0.315, leaving 5 mm of pin
    // showing at both ends.
    m.cyl({0.02f, 0.29f, 0}, 0.015f, 0.02f, col::red, 8);
}

void kerisHias(Model& m) {
    // On its stand, blade pointing up at a slant.
    m.box({0, 0.015f, 0}, {0.3f, 0.03f, 0.1f}, col::darkWood);
    m.box({-0.1f, 0.07f, 0}, {0.02f, 0.08f, 0.02f}, col::darkWood);
    m.box({0.1f, 0.07f, 0}, {0.02f, 0.08f, 0.02f}, col::darkWood);
    m.box({-0.14f, 0.12f, 0}, {0.07f, 0.03f, 0.035f}, col::gold);  // hilt
    m.box({-0.095f, 0.12f, 0}, {0.03f, 0.025f, 0.06f}, col::gold);  // guard
    // Five pieces spaced 0.05 apart but 0.055 long, so neighbours overlap. Even ones sit at y =
    // 0.114 turned -12 degrees, odd ones at 0.126 turned +12, which makes the wave. The height
    // shrinks from 0.025 to 0.013 toward the tip.
    for (int i = 0; i < 5; ++i)  // the wavy blade
        m.tiltedBox({-0.06f + 0.05f * static_cast<float>(i), 0.12f + (i % 2 ? 0.006f : -0.006f), 0},
                    {0.055f, 0.025f - 0.003f * static_cast<float>(i), 0.006f}, i % 2 ? 12.0f : -12.0f, col::grey);
}

void piringanHitam(Model& m) {
    m.box({0, 0.0075f, 0}, {0.31f, 0.015f, 0.31f}, col::red);  // sleeve
    m.cyl({0.05f, 0.015f, 0}, 0.15f, 0.004f, col::black, 20);
    m.cyl({0.05f, 0.019f, 0}, 0.045f, 0.002f, col::gold, 12);
}

void lukisan(Model& m) {
    // Leaning frame on a small easel foot.
    m.box({0, 0.22f, 0}, {0.5f, 0.4f, 0.04f}, col::gold);
    m.box({0, 0.22f, 0.021f}, {0.42f, 0.32f, 0.005f}, col::blue);
    m.box({0, 0.14f, 0.024f}, {0.42f, 0.16f, 0.004f}, col::green);  // fields
    // A sphere flattened to 4 mm in depth becomes a disc that stands 4.5 mm in front of the
    // canvas.
    m.sphere({0.1f, 0.3f, 0.024f}, 0.04f, col::gold, {1.0f, 1.0f, 0.1f});  // the sun
    m.box({0, 0.02f, 0}, {0.52f, 0.04f, 0.14f}, col::darkWood);
}

void jamSaku(Model& m) {
    m.cyl({0, 0, 0}, 0.025f, 0.012f, col::gold, 16);
    m.cyl({0, 0.012f, 0}, 0.021f, 0.001f, col::white, 16);
    m.box({0, 0.0135f, 0.006f}, {0.002f, 0.001f, 0.014f}, col::black);
    m.cylZ({0, 0.006f, -0.03f}, 0.005f, 0.008f, col::gold, 8);  // crown
    m.cylX({0, 0.004f, -0.045f}, 0.008f, 0.003f, col::gold, 10);  // bow
    // Chain links step 8 mm in x and 6 mm in z, so they trail off diagonally 1 cm apart.
    for (int i = 0; i < 5; ++i) m.box({0.008f * static_cast<float>(i), 0.002f, -0.055f - 0.006f * static_cast<float>(i)}, {0.004f, 0.003f, 0.006f}, col::gold);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A row joins the entry name, the function that fills the Model and the mass in kg. A
// new model needs both its function and a row here.
const std::vector<RecipeEntry>& biasaRecipes() {
    static const std::vector<RecipeEntry> t = {
        {"Ceret Seng", ceretSeng, 1.0f},
        {"Setrika Arang", setrikaArang, 3.0f},
        {"Setrika Tua", setrikaTua, 3.0f},
        {"Piring Kaleng", piringKaleng, 0.3f},
        {"Gelas Blirik", gelasBlirik, 0.3f},
        {"Payung Lipat", payungLipat, 0.5f},
        {"Termos Air", termos, 1.0f},
        {"Rantang Susun", rantang, 1.5f},
        {"Kaset Pita", kasetPita, 0.2f},
        {"Vas Plastik", vasPlastik, 0.4f},
        {"Vas Keramik", vasKeramik, 1.2f},
        {"Lampu Petromaks", petromaks, 2.0f},
        {"Cermin Hias", cerminHias, 1.5f},
        {"Teko Porselen", tekoPorselen, 0.8f},
        {"Helm Retro", helmRetro, 1.2f},
        {"Mesin Ketik", mesinKetik, 5.0f},
        {"Gitar Akustik", gitar, 2.5f},
        {"Jam Dinding Kayu", jamDinding, 2.0f},
        {"Guci Tanah Liat", guciTanahLiat, 3.0f},
        {"Mesin Jahit Kuno", mesinJahit, 6.0f},
        {"Biola Tua", biola, 0.6f},
        {"Keris Hias", kerisHias, 1.0f},
        {"Piringan Hitam Langka", piringanHitam, 0.4f},
        {"Guci Dinasti", guciDinasti, 4.0f},
        {"Lukisan Antik", lukisan, 3.0f},
        {"Jam Saku Emas", jamSaku, 0.2f},
    };
    return t;
}

}  // namespace lapak::itemkit
