// What a world item opens when the player works on it with the right left-hand tool: the
// cleaning panel for the sponge, the repair panel for the screwdriver.
#pragma once

namespace lapak {

class ItemPrefab;

class PanelBarang {
public:
    virtual ~PanelBarang() = default;
    // Opens the panel on `item`, from 0 %.
    virtual void Setup(ItemPrefab& item) = 0;
};

}  // namespace lapak
