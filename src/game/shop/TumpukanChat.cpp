#include "game/shop/TumpukanChat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Widgets.h"

namespace lapak {

namespace {
// Code points, so a multi-byte letter counts once.
std::size_t letters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

glm::vec2 TumpukanChat::ukuranGelembung(const std::string& text) const {
    // The HUD's font runs a little over half its size per letter; a guess on the wide side leaves room rather than spilling.
    const float perLetter = ukuranHuruf * 0.56f;
    const float inner = lebarMaks - 2.0f * padding;
    const float width = static_cast<float>(letters(eng::stripRichText(text))) * perLetter;
    const float lines = std::max(1.0f, std::ceil(width / inner));
    const float w = lines > 1.0f ? lebarMaks : std::max(width + 2.0f * padding, 3.0f * ukuranHuruf);
    return {w, lines * ukuranHuruf * 1.3f + 2.0f * padding};
}

void TumpukanChat::onLateUpdate() {
    auto* area = object().get<eng::RectTransform>();
    if (!area) return;
    std::vector<eng::SceneObject*> bubbles;
    for (eng::SceneObject* c : object().children())
        if (!c->destroyPending() && c->get<eng::RectTransform>()) bubbles.push_back(c);
    float total = 0.0f;
    std::vector<glm::vec2> sizes;
    for (eng::SceneObject* b : bubbles) {
        auto* t = b->getInChildren<eng::Text>(true);
        sizes.push_back(ukuranGelembung(t ? t->text : std::string()));
        total += sizes.back().y + jarak;
    }
    // A new bubble pushes the stack up from below rather than jumping.
    if (total > lastHeight_) scroll_ += total - lastHeight_;
    lastHeight_ = total;
    const float step = detikGeser > 0.0f ? eng::Time::kFrame / detikGeser : 1.0f;
    scroll_ = std::max(0.0f, scroll_ - std::max(scroll_ * step, 2.0f));

    const float height = area->sizeDelta.y;
    float bottom = height + scroll_;
    for (std::size_t i = bubbles.size(); i-- > 0;) {
        auto& r = *bubbles[i]->get<eng::RectTransform>();
        r.anchorMin.y = r.anchorMax.y = 0.0f;
        r.pivot.y = 1.0f;
        r.sizeDelta = sizes[i];
        r.anchoredPosition = {0.0f, bottom};
        if (auto* img = bubbles[i]->get<eng::Image>()) img->color = r.pivot.x > 0.5f ? warnaPemain : warnaPembeli;
        const float top = bottom - sizes[i].y;
        // Over the top edge, or still below the bottom: not drawn.
        bubbles[i]->setActive(top >= 0.0f && bottom <= height + sizes[i].y);
        bottom = top - jarak;
    }
}

void TumpukanChat::describe(eng::Fields& f) {
    f.value("lebarMaks", lebarMaks).range(120, 1200);
    f.value("jarak", jarak).range(0, 100);
    f.value("padding", padding).range(0, 60);
    f.value("ukuranHuruf", ukuranHuruf).range(8, 60);
    f.value("detikGeser", detikGeser).range(0, 2);
    f.value("warnaPembeli", warnaPembeli).runtime();
    f.value("warnaPemain", warnaPemain).runtime();
}

}  // namespace lapak
