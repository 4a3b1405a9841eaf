/*
 * Stateless helpers for the panels that work on one world item: they turn a scripted path into the
 * item, build its progress line, choose its picture and play out the reward. The caller passes in
 * the scene, item and widgets on each call. Pointers are tested before use, so a panel with some
 * widgets unset still shows the rest.
 */
#include "game/items/PanelHadiah.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/render/Textures.h"
#include "engine/script/ScriptPath.h"

namespace lapak::hadiah {

std::string progressText(const std::string& templateText, int progress) {
    return templateText + " (" + std::to_string(progress) + "%)";
}

ItemPrefab* itemAt(eng::Scene& scene, const std::string& path, std::string& why) {
    eng::script::PathSpec parsed;
    if (!eng::script::parsePath(path, parsed, why)) {
        why = "not a path: " + why;
        return nullptr;
    }
    const auto res = eng::script::resolvePath(scene, parsed);
    eng::Inspectable* thing = res.target.field ? eng::followField(*res.target.field) : res.target.thing;
    // A status other than Found throws away whatever target came back, so a half-resolved path
    // ends in the "no world item" message.
    if (res.status != eng::script::Resolution::Found) thing = nullptr;
    // The path may name the ItemPrefab itself or the scene object that carries it; both give the
    // same result.
    ItemPrefab* item = dynamic_cast<ItemPrefab*>(thing);
    if (!item)
        if (auto* o = dynamic_cast<eng::SceneObject*>(thing)) item = o->get<ItemPrefab>();
    if (!item) why = "no world item at " + path;
    return item;
}

int rarityValue(const ItemPrefab* item) {
    const Items* entry = item ? item->items.get() : nullptr;
    return entry ? static_cast<int>(entry->itemRarity) : 0;
}

void showPicture(eng::Image* image, const ItemPrefab* item, const std::string& suffix, const char* who) {
    if (!image) return;
    const Items* entry = item ? item->items.get() : nullptr;
    const std::string gambar = entry ? entry->gambar : std::string();
    if (gambar.empty()) {
        eng::devlog().warn(std::string(who) + ": the item '" + (item ? item->object().name : std::string("?")) +
                           "' has no picture; the panel shows none");
        image->object().setActive(false);
        return;
    }
    const std::string large = gambar + suffix;
    image->sprite = !suffix.empty() && eng::textures().has(large) ? large : gambar;
    image->object().setActive(true);
}

void give(eng::Scene& scene, const Reward& r, int exp) {
    if (r.panel) r.panel->setActive(true);
    if (r.fill) {
        // A fill tween left over from an earlier reward would go on writing the badge after the
        // reset to 0.
        scene.tweens().killTarget(r.fill);
        r.fill->setFill(0.0f);
        scene.tweens().fill(*r.fill, 1.0f, kFillSeconds).ease(eng::Ease::OutQuad);
    }
    if (r.textExp) r.textExp->text = "+" + std::to_string(exp) + " Exp";
    if (r.level) r.level->UpdateProgress(static_cast<float>(exp));
    if (r.audio) r.audio->PlayFx("menang");
}

}  // namespace lapak::hadiah
