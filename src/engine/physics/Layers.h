// Collision layers and the masks built from them, in one place. Every physics object sits on
// its scene object's layer (0..31): its group is that layer's bit and its mask the row of the
// layer collision matrix, and two things meet only when each one's group is in the other's mask.
#pragma once

#include <cstdint>

namespace eng::layers {

constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;  // never hit by a ray (triggers and the player body may sit here)
constexpr int kInteract = 7;       // interact object
constexpr int kPickup = 8;         // pickup object
constexpr int kCharacter = 9;      // people the player can talk to
constexpr int kBuyNow = 10;        // buy-now product
constexpr int kCount = 32;

constexpr std::uint32_t bit(int layer) { return (layer >= 0 && layer < kCount) ? (1u << layer) : 0u; }
constexpr bool inMask(int layer, std::uint32_t mask) { return (bit(layer) & mask) != 0; }

constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// What a ray without a mask of its own hits.
constexpr std::uint32_t kDefaultRaycast = kAll & ~bit(kIgnoreRaycast);
// The four interaction categories.
constexpr std::uint32_t kInteractionLayers = bit(kInteract) | bit(kPickup) | bit(kCharacter) | bit(kBuyNow);

// The layer collision matrix the world starts from: each row is the mask of layers that layer
// collides with. Everything collides with everything; scenes switch pairs off with
// PhysicsWorld::setLayerCollision.
constexpr std::uint32_t defaultCollisionMask(int /*layer*/) { return kAll; }

}  // namespace eng::layers
