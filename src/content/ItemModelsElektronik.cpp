// Models of the electronic goods: radios, lamps, cameras and the like. Fronts face +Z.
#include "content/ItemModelsKit.h"

#include <cmath>

namespace lapak::itemkit {

namespace {

using glm::vec3;
using glm::vec4;

// The lower arm leans toward +X and the upper one back, meeting near (0.06, 0.27). The shade's rim
// is at y = 0.27 and the bulb reaches down to 0.25, so it shows 2 cm below the rim.
void lampuMeja(Model& m) {
    m.cyl({0, 0, 0}, 0.09f, 0.03f, col::darkGrey);
    m.tiltedBox({0.03f, 0.15f, 0}, {0.02f, 0.26f, 0.02f}, -15.0f, col::silver);
    m.tiltedBox({0.02f, 0.3f, 0}, {0.02f, 0.12f, 0.02f}, 40.0f, col::silver);
    m.cone({-0.04f, 0.27f, 0}, 0.1f, 0.12f, col::green);
    m.sphere({-0.04f, 0.28f, 0}, 0.03f, col::cream);
}

// Layout is in fractions of w and h, while depths are fixed offsets from the front face at d / 2.
// For w = 0.24 the grille covers x = -0.102 to 0.006 and the dial 0.031 to 0.103, so they stay
// apart at any width.
void radio(Model& m, vec4 body, float w, float h, float d) {
    m.box({0, h * 0.5f, 0}, {w, h, d}, body);
    m.grille({-w * 0.2f, h * 0.5f, 0}, {w * 0.45f, h * 0.6f}, d * 0.5f + 0.005f, col::darkGrey, 6);
    m.box({w * 0.28f, h * 0.62f, d * 0.5f + 0.004f}, {w * 0.3f, h * 0.18f, 0.01f}, col::cream);  // dial window
    // Centred 0.01 out with a length of 0.02, so its back sits exactly on the face.
    m.cylZ({w * 0.28f, h * 0.28f, d * 0.5f + 0.01f}, h * 0.1f, 0.02f, col::black, 8);           // tuning knob
}

void radioTransistor(Model& m) {
    radio(m, col::red, 0.24f, 0.15f, 0.07f);
    // Turned about its centre, the 0.24 rod has its lower end near (0.039, 0.147), 3 mm inside the
    // case top at 0.15. A new length or angle needs a new centre to stay attached.
    m.tiltedBox({0.08f, 0.26f, -0.02f}, {0.008f, 0.24f, 0.008f}, -20.0f, col::silver);  // aerial
    m.box({0, 0.17f, 0}, {0.14f, 0.015f, 0.02f}, col::darkGrey);                     // carry strap
}

void senter(Model& m) {
    m.cylX({0, 0.04f, 0}, 0.03f, 0.18f, col::silver);
    // The head starts at x = 0.085, 5 mm inside the barrel's end at 0.09, and the lens reaches
    // 0.14, 5 mm beyond the head.
    m.cylX({0.11f, 0.04f, 0}, 0.045f, 0.05f, col::silver);
    m.cylX({0.137f, 0.04f, 0}, 0.038f, 0.006f, col::cream);
    m.box({-0.02f, 0.072f, 0}, {0.03f, 0.008f, 0.015f}, col::red);  // switch
}

void kalkulator(Model& m) {
    m.box({0, 0.01f, 0}, {0.09f, 0.02f, 0.15f}, col::darkGrey);
    m.box({0, 0.021f, -0.045f}, {0.07f, 0.003f, 0.035f}, col::glass);
    // A 4 by 4 grid with a 0.02 pitch and 0.014 keys, which leaves 6 mm gaps. The last column, c
    // == 3 at x = 0.03, is the red one.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.box({-0.03f + 0.02f * static_cast<float>(c), 0.022f, 0.0f + 0.02f * static_cast<float>(r)},
                  {0.014f, 0.006f, 0.014f}, c == 3 ? col::red : col::grey);
}

void jamWeker(Model& m) {
    m.cylZ({0, 0.1f, 0}, 0.075f, 0.05f, col::red, 14);
    m.cylZ({0, 0.1f, 0.026f}, 0.065f, 0.004f, col::white, 14);
    // The hands start at z = 0.0285, just in front of the dial's 0.028; any further back they
    // would sink into it.
    m.box({0, 0.125f, 0.03f}, {0.006f, 0.05f, 0.003f}, col::black);
    m.tiltedBox({0.015f, 0.1f, 0.03f}, {0.04f, 0.005f, 0.003f}, 10.0f, col::black);
    // The bell centres are 0.094 from the case centre, less than the two radii together (0.075 +
    // 0.03), so the bells sink about 1 cm into the case.
    m.sphere({-0.05f, 0.18f, 0}, 0.03f, col::silver);  // bells
    m.sphere({0.05f, 0.18f, 0}, 0.03f, col::silver);
    m.tiltedBox({-0.045f, 0.015f, 0}, {0.01f, 0.035f, 0.01f}, 25.0f, col::silver);  // feet
    m.tiltedBox({0.045f, 0.015f, 0}, {0.01f, 0.035f, 0.01f}, -25.0f, col::silver);
}

void kipasAngin(Model& m) {
    m.cyl({0, 0, 0}, 0.14f, 0.04f, col::blue);
    m.cyl({0, 0.04f, 0}, 0.02f, 0.32f, col::silver);
    m.cylZ({0, 0.4f, 0}, 0.05f, 0.08f, col::blue);  // motor
    // A solid disc, not a mesh, so the blades and hub are placed in front of it; behind it they
    // would be hidden.
    m.cylZ({0, 0.4f, 0.07f}, 0.2f, 0.01f, col::silver, 16);  // guard
    m.cylZ({0, 0.4f, 0.085f}, 0.035f, 0.02f, col::blue);
    // Blade centres lie on a circle of radius 0.09 around the hub, and the same angle turns the
    // box so its length points outward. The factor converts degrees to radians for cos and sin,
    // while tiltedBox takes degrees. For i = 1 the centre is (-0.045, 0.478). Blades reach 0.16
    // from the hub, inside the 0.2 guard.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 120.0f;
        m.tiltedBox({0.09f * std::cos(a * 0.0174533f), 0.4f + 0.09f * std::sin(a * 0.0174533f), 0.075f},
                    {0.14f, 0.07f, 0.005f}, a, col::white);
    }
}

void setrikaListrik(Model& m) {
    m.box({0, 0.015f, 0}, {0.24f, 0.03f, 0.12f}, col::silver);
    m.cone({0.12f, 0.0f, 0}, 0.06f, 0.03f, col::silver, 3);
    m.box({-0.01f, 0.05f, 0}, {0.18f, 0.04f, 0.09f}, col::blue);
    m.box({-0.01f, 0.12f, 0}, {0.16f, 0.025f, 0.03f}, col::black);  // handle
    // The single rear post spans 0.06 to 0.12, sinking 1 cm into the body (top 0.07) and entering
    // the handle (bottom 0.1075).
    m.box({-0.08f, 0.09f, 0}, {0.02f, 0.06f, 0.03f}, col::black);
    m.cylZ({0.03f, 0.08f, 0.046f}, 0.015f, 0.01f, col::red, 8);  // heat dial
}

void penanakNasi(Model& m) {
    m.cyl({0, 0, 0}, 0.15f, 0.2f, col::white, 16);
    m.cyl({0, 0.2f, 0}, 0.14f, 0.04f, col::cream, 16);
    m.box({0, 0.25f, 0}, {0.12f, 0.02f, 0.03f}, col::darkGrey);  // lid handle
    m.box({0, 0.1f, 0.145f}, {0.08f, 0.06f, 0.02f}, col::darkGrey);  // switch panel
    // Reaches z = 0.158, ahead of the panel's front at 0.155, so the light is not buried.
    m.box({0.025f, 0.12f, 0.156f}, {0.012f, 0.012f, 0.004f}, col::red);
    m.box({-0.16f, 0.17f, 0}, {0.03f, 0.02f, 0.06f}, col::darkGrey);
    m.box({0.16f, 0.17f, 0}, {0.03f, 0.02f, 0.06f}, col::darkGrey);
}

void blender(Model& m) {
    m.box({0, 0.06f, 0}, {0.16f, 0.12f, 0.16f}, col::white);
    m.cylZ({0, 0.06f, 0.082f}, 0.02f, 0.01f, col::black, 8);
    // Wider than the cylinder for just the first 2.5 cm (0.08 narrowing to 0.07), so it shows as a
    // flared collar at the jug's foot.
    m.cone({0, 0.12f, 0}, 0.08f, 0.2f, col::glass, 8);
    m.cyl({0, 0.12f, 0}, 0.07f, 0.17f, col::glass, 8);
    m.cyl({0, 0.29f, 0}, 0.075f, 0.025f, col::black, 8);
    m.box({0.09f, 0.22f, 0}, {0.02f, 0.1f, 0.03f}, col::glass);  // handle
}

void pemutarDvd(Model& m) {
    m.box({0, 0.03f, 0}, {0.42f, 0.06f, 0.26f}, col::black);
    // The front details are centred 1 mm or 2 mm ahead of the face at z = 0.13, so they stay
    // partly sunk and never share its plane.
    m.box({-0.08f, 0.035f, 0.131f}, {0.18f, 0.01f, 0.004f}, col::darkGrey);  // tray
    m.box({0.12f, 0.035f, 0.131f}, {0.08f, 0.02f, 0.004f}, col::blue);       // display
    m.cylZ({0.19f, 0.03f, 0.132f}, 0.008f, 0.006f, col::silver, 6);
}

void radioAntik(Model& m) {
    m.box({0, 0.15f, 0}, {0.4f, 0.3f, 0.18f}, col::wood);
    // The radius is half the box width and the centre is on the box top, so the lower half
    // disappears into the box and the upper half forms an arch up to y = 0.5.
    m.cylZ({0, 0.3f, 0}, 0.2f, 0.18f, col::wood, 16);  // rounded top
    m.cylZ({0, 0.22f, 0.091f}, 0.12f, 0.01f, col::cream, 14);  // cloth grille
    m.grille({0, 0.22f, 0}, {0.2f, 0.16f}, 0.098f, col::darkWood, 5);
    m.box({0, 0.06f, 0.092f}, {0.22f, 0.04f, 0.01f}, col::brass);  // dial
    m.cylZ({-0.15f, 0.06f, 0.1f}, 0.02f, 0.02f, col::darkWood, 8);
    m.cylZ({0.15f, 0.06f, 0.1f}, 0.02f, 0.02f, col::darkWood, 8);
}

void televisi(Model& m) {
    m.box({0, 0.2f, -0.02f}, {0.46f, 0.38f, 0.36f}, col::wood);
    // Overlaps the case by 2 cm in z (its front is at -0.18, the case back at -0.2), which closes
    // the joint.
    m.box({0, 0.2f, -0.25f}, {0.28f, 0.24f, 0.14f}, col::darkGrey);  // tube back
    m.box({-0.05f, 0.21f, 0.16f}, {0.3f, 0.26f, 0.01f}, col::darkGrey);
    // The screen is 3 cm smaller each way and 5 mm further forward than the grey panel, which
    // leaves a 1.5 cm bezel.
    m.box({-0.05f, 0.21f, 0.165f}, {0.27f, 0.23f, 0.01f}, col::glass);
    m.cylZ({0.17f, 0.28f, 0.165f}, 0.022f, 0.02f, col::black, 8);
    m.cylZ({0.17f, 0.2f, 0.165f}, 0.022f, 0.02f, col::black, 8);
    m.grille({0.17f, 0.09f, 0}, {0.06f, 0.08f}, 0.165f, col::black, 4);
    // The two rods mirror each other in x and angle to form a V. Their lower ends are at about y =
    // 0.389, just under the case top at 0.39.
    m.tiltedBox({-0.06f, 0.48f, -0.05f}, {0.006f, 0.2f, 0.006f}, 25.0f, col::silver);  // rabbit ears
    m.tiltedBox({0.06f, 0.48f, -0.05f}, {0.006f, 0.2f, 0.006f}, -25.0f, col::silver);
}

// The lens is centred at h / 2, so its radius must stay below that or it dips under y = 0; the
// callers pass 0.022 of 0.0325 and 0.032 of 0.0425. With prism set a hump is added on top;
// otherwise a small window goes on the front.
void kamera(Model& m, vec4 body, float w, float h, float lens, bool prism) {
    m.box({0, h * 0.5f, 0}, {w, h, 0.05f}, body);
    m.cylZ({0, h * 0.5f, 0.045f}, lens, 0.05f, col::black, 14);
    m.cylZ({0, h * 0.5f, 0.071f}, lens * 0.7f, 0.004f, col::glass, 14);
    m.box({w * 0.35f, h + 0.005f, 0}, {0.02f, 0.01f, 0.02f}, col::silver);  // shutter button
    if (prism) m.box({0, h + 0.02f, 0}, {0.05f, 0.04f, 0.045f}, body);
    else m.box({-w * 0.3f, h * 0.8f, 0.026f}, {0.025f, 0.015f, 0.004f}, col::glass);  // viewfinder
}
void kameraSaku(Model& m) { kamera(m, col::silver, 0.11f, 0.065f, 0.022f, false); }
void kameraAnalog(Model& m) {
    kamera(m, col::black, 0.14f, 0.085f, 0.032f, true);
    m.box({0, 0.07f, 0}, {0.145f, 0.03f, 0.052f}, col::silver);  // chrome top
}

void tapeRecorder(Model& m) {
    m.box({0, 0.07f, 0}, {0.34f, 0.14f, 0.08f}, col::darkGrey);
    // The grilles cover 0.045 to 0.155 on both sides and the cassette door ends at 0.04, so
    // widening either soon makes them collide.
    m.grille({-0.1f, 0.07f, 0}, {0.11f, 0.1f}, 0.042f, col::black, 6);
    m.grille({0.1f, 0.07f, 0}, {0.11f, 0.1f}, 0.042f, col::black, 6);
    m.box({0, 0.08f, 0.042f}, {0.08f, 0.05f, 0.004f}, col::glass);  // cassette door
    for (int i = 0; i < 4; ++i) m.box({-0.045f + 0.03f * static_cast<float>(i), 0.145f, 0}, {0.022f, 0.012f, 0.03f}, col::silver);
    m.box({0, 0.17f, -0.03f}, {0.26f, 0.012f, 0.012f}, col::silver);  // handle
}

void gramofon(Model& m) {
    m.box({0, 0.06f, 0}, {0.32f, 0.12f, 0.32f}, col::darkWood);
    m.cyl({0, 0.12f, 0}, 0.14f, 0.01f, col::black, 16);  // record
    // The post stands 0.156 from the record's centre; less its own 0.015 radius that clears the
    // 0.14 record by about 1 mm.
    m.cyl({0.12f, 0.12f, -0.1f}, 0.015f, 0.08f, col::brass, 8);
    m.tiltedBox({0.08f, 0.2f, -0.1f}, {0.1f, 0.02f, 0.02f}, 0.0f, col::brass);  // tone arm
    m.tiltedBox({0.1f, 0.24f, -0.1f}, {0.02f, 0.1f, 0.02f}, 0.0f, col::brass);
    // The horn flares up and out from the arm, its mouth open toward the front-left.
    m.coneTurned({0.022f, 0.368f, -0.1f}, 0.13f, 0.22f, -135.0f, col::brass, 14);
    // Shares the horn's axis and turn. Its base lies about 2.5 mm beyond the horn's own, so the
    // dark disc shows instead of the brass one.
    m.coneTurned({-0.054f, 0.444f, -0.1f}, 0.12f, 0.01f, -135.0f, col::darkGrey, 14);  // the dark mouth
    m.box({0.17f, 0.06f, 0.08f}, {0.04f, 0.01f, 0.01f}, col::brass);  // crank
}

void amplifier(Model& m) {
    m.box({0, 0.05f, 0}, {0.36f, 0.1f, 0.24f}, col::darkGrey);
    for (int i = 0; i < 4; ++i) {
        m.cyl({-0.12f + 0.08f * static_cast<float>(i), 0.1f, -0.04f}, 0.025f, 0.09f, col::glass, 8);  // valves
        // Centred on the valve's top edge with the same radius, so the upper half becomes a
        // rounded cap ending at 0.215.
        m.sphere({-0.12f + 0.08f * static_cast<float>(i), 0.19f, -0.04f}, 0.025f, col::glass);
    }
    m.box({0.1f, 0.1f, 0.07f}, {0.1f, 0.06f, 0.08f}, col::black);  // transformer
    for (int i = 0; i < 3; ++i) m.cylZ({-0.1f + 0.08f * static_cast<float>(i), 0.05f, 0.125f}, 0.018f, 0.015f, col::silver, 8);
}

void radioTabung(Model& m) {
    m.box({0, 0.17f, 0}, {0.5f, 0.34f, 0.22f}, col::darkWood);
    // 2 cm larger than the case in width and depth, so it overhangs by 1 cm on every side; it
    // starts exactly at the case top, 0.34.
    m.box({0, 0.35f, 0}, {0.52f, 0.02f, 0.24f}, col::gold);
    m.grille({-0.1f, 0.2f, 0}, {0.22f, 0.2f}, 0.112f, col::cream, 7);
    m.box({0.14f, 0.24f, 0.112f}, {0.14f, 0.1f, 0.006f}, col::gold);  // dial glass
    // Front layers step outward: case 0.11, dial glass 0.115, needle 0.118. The needle's back at
    // 0.114 is sunk in the glass, so no gap shows.
    m.box({0.14f, 0.24f, 0.116f}, {0.003f, 0.08f, 0.004f}, col::red);  // needle
    m.cylZ({0.1f, 0.08f, 0.12f}, 0.022f, 0.02f, col::gold, 8);
    m.cylZ({0.18f, 0.08f, 0.12f}, 0.022f, 0.02f, col::gold, 8);
}

}  // namespace

// Works like biasaRecipes: built once on first use and returned by reference. The gramofon
// function serves two entry names, so a change to that model shows up under both.
const std::vector<RecipeEntry>& elektronikRecipes() {
    static const std::vector<RecipeEntry> t = {
        {"Lampu Meja", lampuMeja, 1.2f},
        {"Radio Transistor", radioTransistor, 1.0f},
        {"Senter Tua", senter, 0.5f},
        {"Kalkulator", kalkulator, 0.3f},
        {"Jam Weker", jamWeker, 0.5f},
        {"Kipas Angin", kipasAngin, 2.5f},
        {"Setrika Listrik", setrikaListrik, 1.5f},
        {"Penanak Nasi", penanakNasi, 2.5f},
        {"Blender", blender, 2.0f},
        {"Pemutar DVD", pemutarDvd, 2.0f},
        {"Radio Antik", radioAntik, 3.0f},
        {"Televisi Tabung", televisi, 8.0f},
        {"Kamera Saku", kameraSaku, 0.4f},
        {"Tape Recorder", tapeRecorder, 2.0f},
        {"Gramofon", gramofon, 5.0f},
        {"Gramofon Kuno", gramofon, 5.0f},
        {"Kamera Analog", kameraAnalog, 0.8f},
        {"Amplifier Tabung", amplifier, 6.0f},
        {"Radio Tabung Langka", radioTabung, 4.0f},
    };
    return t;
}

}  // namespace lapak::itemkit
