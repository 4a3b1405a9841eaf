// One entry of the market news: the item's picture in its rarity's frame, its name, the new
// catalogue price and the signed change with an up or down arrow, in the rise or fall colour.
// Made from a template by the news app; its three values go into the save and redraw it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/items/Items.h"

namespace lapak {

class ContentBerita final : public eng::Component {
    ENG_COMPONENT(ContentBerita)
public:
    eng::Ref<eng::Image> imageBorder;
    eng::Ref<eng::Image> imageItem;
    eng::Ref<eng::Image> imageArrow;
    eng::Ref<eng::Text> textNama;
    eng::Ref<eng::Text> textHarga;
    eng::Ref<eng::Text> textPersentase;
    glm::vec4 colorIncrease{0.49f, 0.84f, 0.50f, 1.0f};
    glm::vec4 colorDecrease{1.0f, 0.42f, 0.37f, 1.0f};
    std::string spriteNaik;
    std::string spriteTurun;
    std::vector<std::string> spriteRarity;  // Common to Legendary
    eng::Ref<Items> items;
    int naikTurun = 0;  // 0 up, 1 down
    float persentase = 0.0f;

    static constexpr int kNaik = 0;
    static constexpr int kTurun = 1;

    // Fills the entry; the item's price has already been moved.
    void Setup(Items* item, int naikTurunBaru, float persentaseBaru);
    // Redraws a restored entry from its saved values, without touching the price.
    void LoadBerita();

    // "+10.0%": the sign and the change with one decimal, in the device's number format.
    static std::string persentaseText(int naikTurun, float persentase);

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
