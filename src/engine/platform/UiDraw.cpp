/*
 * Walks a scene's canvases and turns their images, widgets and text into one list of vertices,
 * indices and batches. paint starts each canvas afresh, and paintObject recurses with the alpha,
 * scale and pixel box it inherited, ending in quads or fans. batchFor has to run before geometry
 * is pushed, because the pushing code adds its index count to the last batch. The order of the
 * list is the paint order, so parents come before their children and a widget's back before its
 * front.
 */
#include "engine/platform/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/platform/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace eng {

// Clearing a vector keeps its capacity, so a list reused from frame to frame soon stops
// allocating.
void UiDrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// The order of the tests is the priority: a disabled control looks disabled even while pressed,
// and a pressed one ignores the hover.
glm::vec4 stateTint(bool interactable, bool pressed, bool hovered, const UiTheme& t) {
    if (!interactable) return {0.62f, 0.62f, 0.62f, t.disabledAlpha};
    if (pressed) return {t.pressedTint, t.pressedTint, t.pressedTint, 1.0f};
    if (hovered) return {t.hoverTint, t.hoverTint, t.hoverTint, 1.0f};
    return glm::vec4(1.0f);
}

bool fillRect(const UiRect& r, int method, float amount, UiRect& out, glm::vec4& uv) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    out = r;
    uv = {0, 0, 1, 1};
    if (method == static_cast<int>(FillMethod::Horizontal)) {
        out.w = r.w * amount;
        uv.z = amount;
    } else if (method == static_cast<int>(FillMethod::Vertical)) {
        out.h = r.h * amount;
        out.y = r.y + r.h - out.h;
        uv.y = 1.0f - amount;
    }
    return out.w > 0.0f && out.h > 0.0f && amount > 0.0f;
}

// Returns the centre followed by points along the box's edge, to be joined as a triangle fan. A
// square at 0.5 sweeps half a turn and passes the corners at an eighth and three eighths, giving
// the centre plus four edge points, or three triangles. With nothing to fill, the centre comes
// back alone.
std::vector<glm::vec2> radialFan(const UiRect& r, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const glm::vec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    std::vector<glm::vec2> pts{c};
    if (amount <= 0.0f || hw <= 0.0f || hh <= 0.0f) return pts;
    constexpr float kTau = 6.28318530718f;
    const float sweep = amount * kTau;
    // Angles measured from the top, growing clockwise on screen; the corners keep edges straight.
    std::vector<float> angles{0.0f, sweep};
    // The angle from straight up to the top right corner; the other three follow by symmetry. A
    // box of 200 by 100 gives atan2(100, 50), about 63 degrees.
    const float ca = std::atan2(hw, hh);
    for (float a : {ca, kTau * 0.5f - ca, kTau * 0.5f + ca, kTau - ca})
        if (a > 0.0f && a < sweep) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    for (float a : angles) {
        // Screen y grows downward, so angle 0 points up as (0, -1); counterclockwise is the same
        // path mirrored in x.
        glm::vec2 d(std::sin(a), -std::cos(a));
        if (!clockwise) d.x = -d.x;
        // Distance along the ray to the nearer pair of sides. A ray parallel to one pair would
        // divide by zero, so that pair gets a huge distance and the other wins.
        const float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f);
        pts.push_back(c + d * t);
    }
    return pts;
}

// What stays the same while one canvas is painted, plus the clip in force, which a text field
// swaps for its own and puts back. The clip box has no meaning while clipped is false.
struct UiPainter::Ctx {
    UiDrawList& out;
    CanvasView view;
    double time;
    bool clipped = false;
    UiRect clip;
};

UiPainter::UiPainter(Font& font, UiTheme theme) : font_(font), theme_(theme) {}

// Makes sure the last batch can take what is pushed next; a fontPage below 0 means a picture,
// otherwise glyphs from that page. A picture, text on the batch's page and the same picture again
// share one batch, while a new picture, page or clip starts another.
void UiPainter::batchFor(Ctx& c, const std::string& image, int fontPage) {
    auto& b = c.out.batches;
    const auto at = static_cast<std::uint32_t>(c.out.indices.size());
    if (!b.empty()) {
        UiBatch& last = b.back();
        const bool sameClip = last.clipped == c.clipped &&
                              (!c.clipped || (last.clip.x == c.clip.x && last.clip.y == c.clip.y && last.clip.w == c.clip.w &&
                                              last.clip.h == c.clip.h));
        // Pictures ignore the font page and glyphs the picture, so either may ride along.
        if (sameClip && (fontPage < 0 ? last.image == image : last.fontPage == fontPage)) return;
        // A batch that received no indices is replaced, not left behind. This may empty the list,
        // which is why the lines below test for it again.
        if (last.indexCount == 0) b.pop_back();
    }
    UiBatch nb;
    // The half not asked for is carried over from the batch before, so returning to that picture
    // or page needs no further batch.
    nb.image = fontPage < 0 ? image : (b.empty() ? std::string("white") : b.back().image);
    nb.fontPage = fontPage < 0 ? (b.empty() ? 0 : b.back().fontPage) : fontPage;
    nb.clipped = c.clipped;
    nb.clip = c.clip;
    nb.firstIndex = at;
    b.push_back(nb);
}

namespace {
// `r` is the area drawn and `box` the full shape it belongs to; they differ for a part-filled bar.
// Corner positions are stored relative to the box's centre, so the rounding follows the whole
// shape. `shape` holds 0 for a picture or 1 for a glyph, then the radius and half the width and
// height. Needs a batch already open.
void pushQuad(UiDrawList& out, const UiRect& r, const glm::vec4& uv, const glm::vec4& color, const glm::vec4& shape,
              const UiRect& box) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const glm::vec2 centre(box.x + box.w * 0.5f, box.y + box.h * 0.5f);
    const glm::vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) out.vertices.push_back({p[i], t[i], color, shape, p[i] - centre});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
    out.batches.back().indexCount += 6;
}
// Turns the quad just pushed about `centre` (a spun picture: the reward wheel). The rounded
// shape keeps its own frame, so only the corners move.
void turnLastQuad(UiDrawList& out, glm::vec2 centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Works on the last four vertices, so it has to directly follow the pushQuad it is meant for.
    for (std::size_t i = out.vertices.size() - 4; i < out.vertices.size(); ++i) {
        const glm::vec2 d = out.vertices[i].pos - centre;
        out.vertices[i].pos = centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

// The picture's own turn in the screen's plane; zero for nearly everything.
float screenTurn(const SceneObject& obj) {
    const glm::quat& q = obj.transform.localRotation;
    // A turn by an angle about z stores the sine of half of it in z and the cosine in w, hence the
    // doubling: z and w both at 0.7071 give 2 * 45 = 90 degrees.
    return q.z == 0.0f ? 0.0f : 2.0f * std::atan2(q.z, q.w);
}
}  // namespace

void UiPainter::rect(Ctx& c, const UiRect& px, const glm::vec4& color, float radius, const std::string& image, glm::vec4 uv) {
    if (px.w <= 0.0f || px.h <= 0.0f || color.a <= 0.0f) return;
    batchFor(c, image.empty() ? std::string("white") : image, -1);
    // A radius over half the shorter side would make the corners overlap; a box of 200 by 40 stops
    // at 20, where its ends are half circles.
    radius = std::min(radius, std::min(px.w, px.h) * 0.5f);
    pushQuad(c.out, px, uv, color, {0.0f, radius, px.w * 0.5f, px.h * 0.5f}, px);
}

void UiPainter::text(Ctx& c, const std::string& s, bool rich, const glm::vec4& color, float px, const UiRect& box, int align,
                     bool wrap, bool bold, bool fit) {
    if (s.empty() || px < 2.0f || color.a <= 0.0f) return;
    // Tag colours are opaque; the element's own alpha (and its fades) applies on top.
    const glm::vec4 base(color.r, color.g, color.b, 1.0f);
    std::vector<TextRun> runs = rich ? parseRichText(s, base) : std::vector<TextRun>{{s, base, false}};
    for (auto& r : runs) r.bold = r.bold || bold;
    // Shrinks a single line to its box, but no further than half size. At 40 pixels, a width of
    // 250 in a box of 200 gives 40 * 200 * 0.98 / 250 = 31.36. A width of 500 would give 15.68, so
    // it stays at 20 and still runs over.
    if (fit && !wrap) {
        float width = 0.0f;
        for (const auto& r : runs) width += font_.measure(r.text, px, r.bold);
        // Baked sizes come in steps, so the scaled line is a hair off linear: keep a margin.
        if (width > box.w && box.w > 0.0f) px = std::max(px * box.w * 0.98f / width, px * 0.5f);
    }
    const TextLayout lay = font_.layout(runs, px, box, static_cast<TextAlign>(align), wrap);
    for (const PlacedGlyph& g : lay.glyphs) {
        // Chosen per glyph, since one line may draw from several font pages.
        batchFor(c, {}, g.page);
        glm::vec4 col = g.color;
        col.a *= color.a;
        pushQuad(c.out, {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1, g.v1}, col, {1.0f, 0.0f, 0.0f, 0.0f},
                 {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0});
    }
}

void UiPainter::paint(Scene& scene, int width, int height, double realTime, UiDrawList& out) {
    out.clear();
    for (Canvas* canvas : canvasesInDrawOrder(scene)) {
        Ctx c{out, fitCanvas(*canvas, width, height), realTime, false, {}};
        // The whole canvas is the fallback box, used when the canvas's object has no
        // RectTransform.
        paintObject(c, canvas->object(), 1.0f, 1.0f, c.view.toPixels(UiRect{0, 0, canvas->size.x, canvas->size.y}));
    }
    if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

// Paints one object and then its children, so children land on top. Alpha and scale multiply on
// the way down, and an early return drops the whole subtree, not just this object.
void UiPainter::paintObject(Ctx& c, SceneObject& obj, float alpha, float scale, const UiRect& parentPx) {
    if (!obj.activeSelf()) return;
    const auto* group = obj.get<CanvasGroup>();
    if (group && group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0.002f) return;
    scale *= obj.transform.localScale.y;
    if (std::abs(scale) < 1e-4f) return;  // popped in from nothing, not yet grown

    const auto* rt = obj.get<RectTransform>();
    const UiRect px = rt ? c.view.toPixels(rt->worldRect()) : parentPx;
    const float unit = c.view.scale * std::abs(scale);  // pixels per canvas unit here
    const bool groupsInteractable = reachable(obj);

    // A disabled component is treated as missing, so a button whose image is switched off falls
    // back to the theme's plain box below.
    const Image* img = obj.get<Image>();
    if (img && !img->enabled()) img = nullptr;
    const Button* btn = obj.get<Button>();
    if (btn && !btn->enabled()) btn = nullptr;
    glm::vec4 tint(1.0f);
    if (btn) tint = stateTint(btn->interactable && groupsInteractable, btn->pressed, btn->hovered, theme_);

    auto withAlpha = [&](glm::vec4 col) {
        col.a *= alpha;
        return col;
    };
    if (img) {
        const glm::vec4 col = withAlpha(img->color * tint);
        const float radius = img->cornerRadius * unit;
        if (img->fillMethod == FillMethod::Radial360) {
            // A nearly full circle is drawn as an ordinary quad, with no fan needed.
            if (img->fillAmount >= 0.999f) {
                rect(c, px, col, radius, img->sprite);
            } else if (img->fillAmount > 0.0f && col.a > 0.0f) {
                const auto fan = radialFan(px, img->fillAmount, img->fillClockwise);
                batchFor(c, img->sprite.empty() ? std::string("white") : img->sprite, -1);
                auto& out = c.out;
                const auto base = static_cast<std::uint32_t>(out.vertices.size());
                const glm::vec2 centre(px.x + px.w * 0.5f, px.y + px.h * 0.5f);
                const glm::vec4 shape(0.0f, std::min(radius, std::min(px.w, px.h) * 0.5f), px.w * 0.5f, px.h * 0.5f);
                for (const glm::vec2& p : fan)
                    out.vertices.push_back({p, {(p.x - px.x) / px.w, (p.y - px.y) / px.h}, col, shape, p - centre});
                // Triangles share the centre as their first corner, so a fan of 5 points makes 3
                // triangles and 9 indices.
                for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
                out.batches.back().indexCount += static_cast<std::uint32_t>((fan.size() - 2) * 3);
            }
        } else {
            UiRect r;
            glm::vec4 uv;
            // FillMethod::None ignores the stored fillAmount and draws in full.
            if (fillRect(px, static_cast<int>(img->fillMethod), img->fillMethod == FillMethod::None ? 1.0f : img->fillAmount, r, uv)) {
                // The rounded shape stays that of the whole image, so a filling bar keeps its ends.
                batchFor(c, img->sprite.empty() ? std::string("white") : img->sprite, -1);
                const glm::vec4 shape(0.0f, std::min(radius, std::min(px.w, px.h) * 0.5f), px.w * 0.5f, px.h * 0.5f);
                pushQuad(c.out, r, uv, col, shape, px);
                if (const float turn = screenTurn(obj); turn != 0.0f)
                    turnLastQuad(c.out, {px.x + px.w * 0.5f, px.y + px.h * 0.5f}, turn);
            }
        }
    } else if (btn) {
        rect(c, px, withAlpha(theme_.accent * tint), theme_.corner * unit);
    }

    if (const Toggle* tg = obj.get<Toggle>(); tg && tg->enabled()) {
        const glm::vec4 t = stateTint(tg->interactable && groupsInteractable, false, false, theme_);
        // The box is a square on the shorter side, placed at the left and centred in height: a
        // toggle of 200 by 40 gets a box of 40 by 40.
        const float s = std::min(px.h, px.w);
        const UiRect box{px.x, px.y + (px.h - s) * 0.5f, s, s};
        rect(c, box, withAlpha(theme_.field * t), s * 0.22f);
        if (tg->isOn()) {
            const float in = s * 0.18f;
            rect(c, {box.x + in, box.y + in, s - 2 * in, s - 2 * in}, withAlpha(theme_.accent * t), s * 0.15f);
            text(c, "\xE2\x9C\x93", false, withAlpha(glm::vec4(1.0f) * t), s * 0.62f, box, static_cast<int>(TextAlign::Center), false, true);
        }
    }
    if (const Slider* sl = obj.get<Slider>(); sl && sl->enabled()) {
        const glm::vec4 t = stateTint(sl->interactable && groupsInteractable, false, false, theme_);
        // The track is inset by the knob's radius, so the knob stays inside the slider at both
        // ends. For 200 by 20 the radius is 10 and the track 180 long; at half value the knob's
        // centre is at 10 + 90 = 100.
        const float knob = px.h * 0.5f;
        const float th = std::max(px.h * 0.3f, 2.0f);
        const UiRect track{px.x + knob, px.y + (px.h - th) * 0.5f, std::max(px.w - 2 * knob, 0.0f), th};
        const float kx = track.x + track.w * sl->normalized();
        rect(c, track, withAlpha(theme_.track * t), th * 0.5f);
        rect(c, {track.x, track.y, kx - track.x, th}, withAlpha(theme_.accent * t), th * 0.5f);
        rect(c, {kx - knob, px.y, 2 * knob, px.h}, withAlpha(theme_.knob * t), knob);
    }
    if (const TextInput* ti = obj.get<TextInput>(); ti && ti->enabled()) {
        const glm::vec4 t = stateTint(ti->interactable && groupsInteractable, false, false, theme_);
        if (!img) {
            // The focus border is a full accent box with the field drawn over it, inset by 2
            // units; the field's radius shrinks by the same amount so the ring keeps an even width
            // round the corners.
            if (ti->focused) rect(c, px, withAlpha(theme_.accent), theme_.corner * unit);
            const float b = ti->focused ? 2.0f * unit : 0.0f;
            rect(c, {px.x + b, px.y + b, px.w - 2 * b, px.h - 2 * b}, withAlpha(theme_.field * t), std::max(theme_.corner * unit - b, 0.0f));
        }
        const float pad = 10.0f * unit;
        const UiRect inner{px.x + pad, px.y, std::max(px.w - 2 * pad, 0.0f), px.h};
        const float size = std::min(24.0f * unit, px.h * 0.6f);
        const bool empty = ti->text().empty();
        const std::string& shown = empty ? ti->placeholder : ti->text();
        // Keep the caret in view: slide the text left once it passes the field's end.
        const float caretX = empty ? 0.0f : font_.advanceTo(ti->text(), size, static_cast<std::size_t>(std::max(ti->caret, 0)));
        // With the caret at 260 in a field 200 wide, the text moves left by 60 and the caret sits
        // at the right edge.
        const float scroll = std::max(0.0f, caretX - inner.w);
        // The clip is saved and put back below, so this object's label and its children aren't cut
        // to the field.
        const bool wasClipped = c.clipped;
        const UiRect oldClip = c.clip;
        c.clipped = true;
        c.clip = {inner.x - 1, inner.y, inner.w + 2, inner.h};
        text(c, shown, false, withAlpha((empty ? theme_.placeholder : theme_.fieldText) * t), size,
             {inner.x - scroll, inner.y, inner.w + scroll + 1e4f, inner.h}, static_cast<int>(TextAlign::Left), false, false);
        // The caret blinks once a second, showing for the first 0.55 of it.
        if (ti->focused && std::fmod(c.time, 1.0) < 0.55)
            rect(c, {inner.x + caretX - scroll, inner.y + (inner.h - size * 1.15f) * 0.5f, std::max(1.5f * unit, 1.0f), size * 1.15f},
                 withAlpha(theme_.fieldText), 0.0f);
        c.clipped = wasClipped;
        c.clip = oldClip;
    }
    if (const Text* tx = obj.get<Text>(); tx && tx->enabled()) {
        glm::vec4 col = tx->color;
        col.a *= alpha;
        // childAlpha below reaches just the children, so a label on the button's own object is
        // dimmed here.
        if (btn && !(btn->interactable && groupsInteractable)) col.a *= theme_.disabledAlpha;
        text(c, tx->text, tx->richText, col, tx->fontSize * unit, px, static_cast<int>(tx->align), tx->wrap, tx->bold,
             tx->shrinkToFit);
    }

    // A disabled button's labels fade with it.
    const float childAlpha = btn && !(btn->interactable && groupsInteractable) ? alpha * theme_.disabledAlpha : alpha;
    for (SceneObject* child : obj.children()) {
        if (child->get<Canvas>()) continue;  // a nested canvas is drawn in its own turn
        paintObject(c, *child, childAlpha, scale, px);
    }
}

}  // namespace eng
