// The passers-by: their template (a townsperson built from parts on a navigation agent) and the
// spawner on "Sistem" with the street's two spawn points and its waypoints. What a passer-by may
// wear is built once per body frame and shared by every copy of that frame.
#include "content/TownBuilders.h"

#include <array>
#include <map>
#include <memory>

#include "content/PersonModel.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "game/shop/NpcBiasa.h"
#include "game/shop/NpcSpawner.h"

namespace lapak {

namespace {

using glm::vec4;
using Hair = town::PersonLook::Hair;

// Heights and builds of the town's people; each is one skeleton the wardrobe dresses.
struct Frame {
    float height, build;
};
constexpr std::array<Frame, 6> kFrames = {{{1.56f, 0.92f}, {1.62f, 1.05f}, {1.68f, 0.96f},
                                           {1.72f, 1.14f}, {1.78f, 1.0f},  {1.84f, 0.94f}}};

const std::array<vec4, 8> kShirts = {{{0.85f, 0.32f, 0.28f, 1}, {0.25f, 0.55f, 0.85f, 1}, {0.95f, 0.78f, 0.3f, 1},
                                      {0.3f, 0.65f, 0.42f, 1},  {0.6f, 0.35f, 0.7f, 1},   {0.95f, 0.95f, 0.92f, 1},
                                      {0.95f, 0.55f, 0.25f, 1}, {0.45f, 0.75f, 0.8f, 1}}};
const std::array<vec4, 4> kTrousers = {{{0.2f, 0.22f, 0.3f, 1}, {0.35f, 0.3f, 0.25f, 1}, {0.3f, 0.4f, 0.55f, 1},
                                        {0.55f, 0.5f, 0.4f, 1}}};
const std::array<vec4, 4> kSkins = {{{0.95f, 0.78f, 0.64f, 1}, {0.86f, 0.66f, 0.5f, 1}, {0.72f, 0.52f, 0.37f, 1},
                                     {0.55f, 0.39f, 0.26f, 1}}};

// Part 0 the body in one of eight outfits; part 1 the hair or hijab in one of six.
std::vector<std::vector<eng::MeshPtr>> wardrobe(const Frame& f) {
    // parts[0] holds the eight bodies and parts[1] the six heads of hair. This order is what
    // personFromParts receives, so both lists must keep their places.
    std::vector<std::vector<eng::MeshPtr>> parts(2);
    for (std::size_t i = 0; i < kShirts.size(); ++i) {
        town::PersonLook l;
        l.height = f.height;
        l.build = f.build;
        l.shirt = kShirts[i];
        l.trousers = kTrousers[i % kTrousers.size()];
        // Trousers step through their four colours in order (0, 1, 2, 3) and skins by threes (0,
        // 3, 2, 1), so the two do not run in step and each skin is used twice over eight shirts.
        // Shirt 1 gets trousers 1, skin 3 and, as 1 % 3 == 1, long sleeves.
        l.skin = kSkins[(i * 3) % kSkins.size()];
        l.longSleeves = i % 3 == 1;
        parts[0].push_back(eng::prim::share(town::personMesh(l, town::kPieceBody)));
    }
    struct HairLook {
        Hair style;
        vec4 color;
    };
    const HairLook hairs[] = {{Hair::Short, {0.08f, 0.07f, 0.06f, 1}}, {Hair::Short, {0.3f, 0.2f, 0.12f, 1}},
                              {Hair::Long, {0.1f, 0.08f, 0.06f, 1}},   {Hair::Bald, {0.6f, 0.6f, 0.6f, 1}},
                              {Hair::Hijab, {0.35f, 0.3f, 0.55f, 1}},  {Hair::Hijab, {0.85f, 0.6f, 0.65f, 1}}};
    for (const HairLook& h : hairs) {
        town::PersonLook l;
        // The hair takes the same height and build as the bodies, or it would not sit on their
        // heads.
        l.height = f.height;
        l.build = f.build;
        l.hairStyle = h.style;
        l.hair = h.color;
        parts[1].push_back(eng::prim::share(town::personMesh(l, town::kPieceHair)));
    }
    return parts;
}

// Builds a frame's 14 meshes the first time that frame is asked for and keeps them; later passers
// of the frame reuse them.
struct Wardrobes {
    std::map<std::size_t, std::vector<std::vector<eng::MeshPtr>>> byFrame;
    // The frame must be an index into kFrames, which is read unchecked. The returned reference
    // stays good when other frames are added, since a std::map does not move its entries.
    const std::vector<std::vector<eng::MeshPtr>>& of(std::size_t frame) {
        auto it = byFrame.find(frame);
        if (it == byFrame.end()) it = byFrame.emplace(frame, wardrobe(kFrames[frame])).first;
        return it->second;
    }
};

}  // namespace

void buildPassers(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem) return;
    // The template's function runs long after this one returns, so it shares ownership of the
    // closet; a local would be gone by the first spawn.
    auto closet = std::make_shared<Wardrobes>();
    scene.addTemplate(kTemplateBiasa, [closet](eng::Scene& s) -> eng::SceneObject& {
        auto& root = s.create(kTemplateBiasa);
        // The upper bound is the number of frames, so this relies on range leaving it out.
        const auto frame = static_cast<std::size_t>(s.cosmeticRandom().range(0, static_cast<int>(kFrames.size())));
        town::PersonLook look;
        // Height and build come from the same frame as the closet's parts below, so skeleton and
        // meshes fit each other.
        look.height = kFrames[frame].height;
        look.build = kFrames[frame].build;
        auto& body = town::personFromParts(s, "Badan Orang", root, {0, 0, 0}, 0.0f, look, closet->of(frame));
        auto& agent = root.add<eng::NavAgent>();
        // Each copy walks at its own pace, so a group on the same route draws apart.
        agent.speed = s.cosmeticRandom().range(1.1f, 1.5f);
        agent.acceleration = 6.0f;
        agent.radius = 0.3f;
        agent.height = look.height;
        agent.stoppingDistance = 0.5f;
        auto& npc = root.add<NpcBiasa>();
        npc.agent = &agent;
        // The animator is on the body, a child of the root, while the agent and NpcBiasa are on
        // the root.
        npc.animator = body.get<eng::Animator>();
        return root;
    });

    auto& spawner = w.sistem->add<NpcSpawner>();
    // The same id the template was added under; a different one would leave the spawner with
    // nothing to copy.
    spawner.prefabNpc = {kTemplateBiasa};
    spawner.gameVariable = w.gameVariable;
    spawner.posisiSpawn1 = w.town.posisiSpawn1;
    spawner.posisiSpawn2 = w.town.posisiSpawn2;
    for (eng::SceneObject* p : w.town.listWayPoint) spawner.listWayPoint1.push_back(p);
}

}  // namespace lapak
