// What the interaction ray calls on the things it finds, as small interfaces. Every manager or
// object the ray dispatches to implements the one that fits and is wired by content; the ray
// finds an object's own with the component look-up, never an entry by its name.
#pragma once

namespace eng {
class SceneObject;
}

namespace lapak {

// Used with the interact control. Hover() runs when the aim lands on it (the warehouse and the
// stand show their cards then).
class Interactable {
public:
    virtual ~Interactable() = default;
    virtual void Interact() = 0;
    virtual void Hover() {}
};

// An info card the ray takes down when the aim leaves its target.
class InfoCard {
public:
    virtual ~InfoCard() = default;
    virtual void Hide() = 0;
};

// The pickup side of the hotbar and bag: told while the aim is on a pickup object, and handed
// the object on the pickup control.
class PickupHandler {
public:
    virtual ~PickupHandler() = default;
    virtual void SetRaycasting(bool on) = 0;
    virtual void Pickup(eng::SceneObject& obj) = 0;
};

// Goods sold at a fixed price: the ray shows the price and buys on the interact control.
class BuyNowProduct {
public:
    virtual ~BuyNowProduct() = default;
    virtual float Harga() const = 0;
    virtual void Beli() = 0;
};

}  // namespace lapak
