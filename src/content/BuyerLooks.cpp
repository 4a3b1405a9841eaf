/*
 * Draws one buyer's look from fixed colour palettes and a few numeric ranges. Each palette is
 * sampled by index, and the shirt index and hair style are compared with those in the caller's
 * BuyerLookKey before being written back to it. That key is the sole memory between draws, so the
 * caller must pass the same one for successive buyers. The other traits may repeat freely.
 */
#include "content/BuyerLooks.h"

#include <array>

#include "engine/Random.h"

namespace lapak {

namespace {

using glm::vec4;
using Hair = town::PersonLook::Hair;

const std::array<vec4, 10> kShirts = {{{0.85f, 0.32f, 0.28f, 1}, {0.25f, 0.55f, 0.85f, 1}, {0.95f, 0.78f, 0.3f, 1},
                                       {0.3f, 0.65f, 0.42f, 1},  {0.6f, 0.35f, 0.7f, 1},   {0.95f, 0.95f, 0.92f, 1},
                                       {0.2f, 0.25f, 0.35f, 1},  {0.95f, 0.55f, 0.25f, 1}, {0.45f, 0.75f, 0.8f, 1},
                                       {0.75f, 0.2f, 0.45f, 1}}};
const std::array<vec4, 5> kTrousers = {{{0.2f, 0.22f, 0.3f, 1}, {0.35f, 0.3f, 0.25f, 1}, {0.15f, 0.15f, 0.17f, 1},
                                        {0.3f, 0.4f, 0.55f, 1}, {0.55f, 0.5f, 0.4f, 1}}};
const std::array<vec4, 5> kSkins = {{{0.95f, 0.78f, 0.64f, 1}, {0.86f, 0.66f, 0.5f, 1}, {0.76f, 0.56f, 0.4f, 1},
                                     {0.62f, 0.44f, 0.3f, 1}, {0.48f, 0.33f, 0.22f, 1}}};
const std::array<vec4, 4> kHairs = {{{0.08f, 0.07f, 0.06f, 1}, {0.22f, 0.15f, 0.1f, 1}, {0.55f, 0.55f, 0.55f, 1},
                                     {0.35f, 0.22f, 0.12f, 1}}};
const std::array<vec4, 5> kHijabs = {{{0.35f, 0.3f, 0.55f, 1}, {0.85f, 0.6f, 0.65f, 1}, {0.2f, 0.45f, 0.4f, 1},
                                      {0.9f, 0.88f, 0.8f, 1}, {0.55f, 0.2f, 0.25f, 1}}};

// The array is taken just for its length N; the upper bound is exclusive, so the result always
// indexes it.
template <class T, std::size_t N>
int pick(eng::Random& r, const std::array<T, N>&) {
    return r.range(0, static_cast<int>(N));
}

}  // namespace

town::PersonLook randomBuyerLook(eng::Random& r, BuyerLookKey& last) {
    town::PersonLook l;
    BuyerLookKey key;
    // Never the same shirt nor the same hair as the buyer before: a repeat steps on to the next.
    key.shirt = pick(r, kShirts);
    // With ten shirts, a repeated 9 becomes (9 + 1) % 10 = 0. The initial -1 matches no index.
    if (key.shirt == last.shirt) key.shirt = (key.shirt + 1) % static_cast<int>(kShirts.size());
    const Hair styles[] = {Hair::Short, Hair::Long, Hair::Bald, Hair::Hijab};
    int hair = r.range(0, 4);
    // The shirt index doubles as the "there was a buyer" flag: the key's default hair, Short, is a
    // real style and would otherwise be barred from the first buyer.
    if (last.shirt >= 0 && styles[hair] == last.hair) hair = (hair + 1) % 4;
    key.hair = styles[hair];
    last = key;
    l.shirt = kShirts[static_cast<std::size_t>(key.shirt)];
    l.trousers = kTrousers[static_cast<std::size_t>(pick(r, kTrousers))];
    l.skin = kSkins[static_cast<std::size_t>(pick(r, kSkins))];
    l.hairStyle = key.hair;
    l.hair = key.hair == Hair::Hijab ? kHijabs[static_cast<std::size_t>(pick(r, kHijabs))]
                                     : kHairs[static_cast<std::size_t>(pick(r, kHairs))];
    l.height = r.range(1.55f, 1.85f);
    l.build = r.range(0.88f, 1.2f);
    // The draw comes first, so it is used up even when the hijab decides; the cap's draw below is
    // skipped for a hijab.
    l.longSleeves = r.range(0, 3) == 0 || key.hair == Hair::Hijab;
    l.cap = key.hair != Hair::Hijab && r.range(0, 4) == 0;
    return l;
}

}  // namespace lapak
