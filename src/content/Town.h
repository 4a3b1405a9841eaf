// The town the player walks in: the shop with its rooms and furniture, the street, the row of
// warehouses, the bus stops, the services, the player. Built from primitives; objects carry the
// names, layers and tags the interaction ray and the trigger volumes look for.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/TownLayout.h"
#include "game/player/RayNames.h"  // the names the objects carry for the ray

namespace eng {
class Scene;
class SceneObject;
class Camera;
class Component;
}  // namespace eng

namespace lapak {

// Where people walk up to a building: the middle of its door or counter on the street face,
// and half its width along the street. Trees and posts keep clear of it.
struct TownEntrance {
    std::string name;
    glm::vec3 centre{0.0f};
    float halfWidth = 1.0f;
};

struct TownWarehouse {
    eng::SceneObject* gudang = nullptr;         // "gudang", layer 7, box collider around it
    eng::SceneObject* tralis = nullptr;         // the grill door
    eng::SceneObject* tukangLelang = nullptr;   // the auctioneer on the stage, hidden outside auctions
    std::vector<eng::SceneObject*> npcLelang;   // the rival bidders, hidden outside auctions
    eng::SceneObject* posisiPlayer = nullptr;   // where the player stands during the auction
    WarehouseLayout settings;
};

struct TownParts {
    eng::SceneObject* root = nullptr;  // "Kota"

    // The shop.
    eng::SceneObject* toko = nullptr;
    std::vector<eng::SceneObject*> listTembok;   // inner walls, in the order they are removed
    std::vector<eng::SceneObject*> displayToko;  // the first room's three display stands
    std::vector<eng::SceneObject*> listDisplay;  // the extra stands, hidden, in the order the upgrade adds them
    eng::SceneObject* tidur = nullptr;
    eng::SceneObject* komputer = nullptr;
    eng::SceneObject* papanToko = nullptr;
    eng::SceneObject* gambarPapan = nullptr;     // the sign's face (open / closed look)
    eng::SceneObject* triggerToko = nullptr;     // shop zone, trigger volume
    eng::SceneObject* sampahParent = nullptr;    // trash pieces go here
    eng::SceneObject* posisiPertama = nullptr;   // start of a new game

    // The street and its people.
    eng::SceneObject* jalanRaya = nullptr;
    std::vector<TownEntrance> entrances;         // the shop's door, the stall's counter, the bank's and clinic's doors
    eng::SceneObject* posisiSpawn1 = nullptr;
    eng::SceneObject* posisiSpawn2 = nullptr;
    std::vector<eng::SceneObject*> tujuanAwal;   // entry points of buyers and thieves
    std::vector<eng::SceneObject*> listWayPoint; // passers-by

    // Warehouses, levels 1 to 5 in order.
    std::vector<TownWarehouse> warehouses;

    // Bus stops and their arrival points.
    std::vector<eng::SceneObject*> halte;
    eng::SceneObject* posisiStore = nullptr;
    eng::SceneObject* posisiRumah = nullptr;
    eng::SceneObject* posisiGudang = nullptr;
    eng::SceneObject* posisiBlackMarket = nullptr;
    eng::SceneObject* posisiStadion = nullptr;
    eng::SceneObject* triggerHalte = nullptr;    // the stop by the shop: the first trip's tutorial watches it
    std::vector<eng::SceneObject*> berhentiBis;  // where the bus halts at each stop, facing its way on
    eng::SceneObject* bis = nullptr;             // the town bus, hidden until a trip

    // Services.
    eng::SceneObject* bangJon = nullptr;
    eng::SceneObject* bela = nullptr;
    eng::SceneObject* kakek = nullptr;
    eng::SceneObject* puskesmas = nullptr;
    eng::SceneObject* spawnPuskesmas = nullptr;

    // Edges and climbing.
    std::vector<eng::SceneObject*> invisibleWalls;
    eng::SceneObject* ladder = nullptr;

    // The player.
    eng::SceneObject* player = nullptr;
    eng::SceneObject* playerCamera = nullptr;
    eng::Camera* camera = nullptr;
    eng::Component* characterController = nullptr;
    eng::Component* playerController = nullptr;
    eng::Component* headBob = nullptr;

    // Solid level geometry for the navmesh.
    std::vector<eng::SceneObject*> staticGeometry;

    TownLayout layout;
};

TownParts buildTown(eng::Scene& scene, const TownLayout& layout);

// The areas, each in its own file.
namespace town {
void buildGround(eng::Scene& scene, TownParts& parts);
void buildShop(eng::Scene& scene, TownParts& parts);
void buildStreet(eng::Scene& scene, TownParts& parts);
// The pavement trees, once every entrance is known.
void buildStreetTrees(eng::Scene& scene, TownParts& parts);
void buildWarehouses(eng::Scene& scene, TownParts& parts);
void buildServices(eng::Scene& scene, TownParts& parts);
// The home's front yard, fence and lamp, in front of the house the street puts up.
void buildHome(eng::Scene& scene, TownParts& parts);
// The town bus, once the stops are known; it waits out of sight.
void buildBus(eng::Scene& scene, TownParts& parts);
void buildEdges(eng::Scene& scene, TownParts& parts);
void buildPlayer(eng::Scene& scene, TownParts& parts);
}  // namespace town

}  // namespace lapak
