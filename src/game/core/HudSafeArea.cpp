/*
 * Places cards by a grid search around each one's preferred centre, trying smaller scales only
 * when the larger ones have no free spot. A layout pass shrinks the wide pieces, gathers the
 * blocked rectangles, then places the cards in list order, where a placed card may become an
 * obstacle for the later ones. Two coordinate systems meet here: card centres are measured from
 * the canvas centre, while rectangles are measured from the canvas corner.
 */
#include "game/core/HudSafeArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace lapak {

namespace {

// Smaller sizes a card may take when it fits nowhere whole (a 4:3 phone with its buttons).
constexpr float kScales[] = {1.0f, 0.85f, 0.7f, 0.55f};
// The search tries at most this many spots per scale, however large the window.
constexpr float kMaxSpots = 100000.0f;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 are clear of each other.
bool overlaps(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

eng::UiRect grown(const eng::UiRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

CardSpot findCardSpot(glm::vec2 canvas, glm::vec2 size, glm::vec2 preferred, const std::vector<eng::UiRect>& blocked,
                      float margin) {
    const glm::vec2 mid = canvas * 0.5f;
    std::vector<eng::UiRect> keep;
    keep.reserve(blocked.size());
    // Growing the obstacles once lets the search test the bare card and still keep the margin. The
    // caller's list stays ungrown, so the margin isn't added again for the next card.
    for (const eng::UiRect& b : blocked) keep.push_back(grown(b, margin));
    // The step is 8 units until the canvas area passes 6.4 million, then it widens: 4000 by 2500
    // gives a step of 10. The inner max keeps an empty canvas from giving a zero or invalid root.
    const float step = std::max(8.0f, std::sqrt(std::max(canvas.x * canvas.y, 1.0f) / kMaxSpots));

    for (float s : kScales) {
        const glm::vec2 half = size * s * 0.5f;
        // Centres that keep the card on screen, on a grid through the preferred spot.
        const float x0 = margin + half.x - mid.x, x1 = canvas.x - margin - half.x - mid.x;
        const float y0 = margin + half.y - mid.y, y1 = canvas.y - margin - half.y - mid.y;
        // The card is too big at this scale. On a canvas 800 wide with margin 12, a card 820 wide
        // gives x0 = 22 and x1 = -22; at 0.85 the limits become -39.5 and 39.5, and it fits.
        if (x0 > x1 || y0 > y1) continue;
        // Grid steps counted from the preferred spot, rounded inwards to stay within the limits.
        // With limits of -39.5 and 39.5, preferred.x = 100 and step 8, i runs from -17 to -8,
        // giving centres from -36 to 36.
        const float i0 = std::ceil((x0 - preferred.x) / step), i1 = std::floor((x1 - preferred.x) / step);
        const float j0 = std::ceil((y0 - preferred.y) / step), j1 = std::floor((y1 - preferred.y) / step);
        float best = std::numeric_limits<float>::max();
        glm::vec2 bestAt{0.0f};
        for (float j = j0; j <= j1; ++j)
            for (float i = i0; i <= i1; ++i) {
                const glm::vec2 c = preferred + glm::vec2(i, j) * step;
                const glm::vec2 d = c - preferred;
                const float dist = d.x * d.x + d.y * d.y;
                // Skips the costlier overlap test for spots that can't win. On equal distances the
                // first one found stays, so the result is the same each time.
                if (dist >= best) continue;
                const eng::UiRect r{mid.x + c.x - half.x, mid.y + c.y - half.y, half.x * 2, half.y * 2};
                if (std::none_of(keep.begin(), keep.end(), [&](const eng::UiRect& k) { return overlaps(r, k); })) {
                    best = dist;
                    bestAt = c;
                }
            }
        // Size comes before closeness: a free spot far away at this scale beats a nearer one at a
        // smaller scale.
        if (best < std::numeric_limits<float>::max()) return {bestAt, s, true};
    }
    return {preferred, kScales[std::size(kScales) - 1], false};
}

std::vector<eng::UiRect> HudSafeArea::blocked() const {
    std::vector<eng::UiRect> out;
    for (const auto& r : keepClear.items)
        if (r) out.push_back(r->worldRect());
    if (canvas) {
        const glm::vec2 mid = canvas->size * 0.5f;
        // Moves aim from centre-based to corner-based coordinates: on a 1920 by 1080 canvas its
        // corner (-112, -36) becomes (848, 504).
        out.push_back({mid.x + aim.x, mid.y + aim.y, aim.w, aim.h});
    }
    return out;
}

void HudSafeArea::Layout() {
    if (!canvas) return;
    margin = std::clamp(margin, 0.0f, 100.0f);
    const glm::vec2 size = canvas->size;
    // Recorded so that onLateUpdate runs the layout again only when the canvas size differs.
    laidOutFor_ = size;

    for (const Wide& w : wide) {
        if (!w.rect) continue;
        const float room = size.x - 2.0f * w.reserve;
        // On a canvas 1280 wide with reserve 240, the room is 800, so a piece 1000 wide gets 0.8.
        // A piece that fits keeps 1, and none goes below 0.3, even if that cuts into the reserve.
        const float s = std::clamp(room / std::max(w.rect->sizeDelta.x, 1.0f), 0.3f, 1.0f);
        w.rect->object().transform.localScale = glm::vec3(s, s, 1.0f);
    }

    // Read after the wide pieces have their new scale, and extended below as cards are placed.
    std::vector<eng::UiRect> keep = blocked();
    for (const Card& c : cards) {
        if (!c.rect) continue;
        eng::SceneObject* holder = c.rect->object().parent();
        if (!holder) continue;
        const CardSpot spot = findCardSpot(size, c.rect->sizeDelta, c.preferred, keep, margin);
        holder->transform.localScale = glm::vec3(spot.scale, spot.scale, 1.0f);
        // The holder's scale also multiplies the card's offset, so it is divided out first: a
        // centre of 110 at scale 0.55 is stored as 200 and shows at 110.
        c.rect->anchoredPosition = spot.centre / spot.scale;
        // Only cards later in the list see this rectangle, so a card that others must avoid has to
        // come before them.
        if (c.blocksLater) {
            const glm::vec2 half = c.rect->sizeDelta * spot.scale * 0.5f;
            const glm::vec2 at = size * 0.5f + spot.centre - half;
            keep.push_back({at.x, at.y, half.x * 2.0f, half.y * 2.0f});
        }
    }
}

void HudSafeArea::onStart() { Layout(); }

void HudSafeArea::onLateUpdate() {
    // The window fits the canvas to its own shape before it draws.
    if (canvas && canvas->size != laidOutFor_) Layout();
}

void HudSafeArea::describe(eng::Fields& f) {
    f.value("canvas", canvas);
    f.value("keepClear", keepClear);
    f.value("margin", margin);
    f.op("Layout", this, &HudSafeArea::Layout);
}

}  // namespace lapak
