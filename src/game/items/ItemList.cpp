/*
 * Turns catalogue JSON into scene objects in two stages: readCatalogue checks the document into
 * plain Entry values, then addEntry makes an Items component from each and files it by rarity.
 * loadItemList tries the given file and, when that yields nothing, hands over to addBuiltInItems,
 * which runs the embedded text through the same checks. No object is created until the whole
 * document has been read, so one load never mixes the two sources. The per-rarity lists are the
 * shared result that the rest of the code reads.
 */
#include "game/items/ItemList.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"

namespace lapak {

// data/items.json as it was at configure time (generated CatalogueDefaults.cpp).
extern const char* const kBuiltInItemsJson;

eng::RefList<Items>& ItemList::list(ItemRarity r) {
    switch (r) {
        case ItemRarity::Common: return itemsCommon;
        case ItemRarity::Uncommon: return itemsUncommon;
        case ItemRarity::Rare: return itemsRare;
        case ItemRarity::Epic: return itemsEpic;
        case ItemRarity::Legendary: return itemsLegendary;
    }
    // Reached only by a number cast to ItemRarity that is no enumerator, such as 7; the function
    // returns a reference, so it needs some real list to give back.
    return itemsCommon;
}

// Borrows the switch of the non-const overload, which only picks a member and changes nothing, so
// the cases are written once; the result goes back out as const.
const eng::RefList<Items>& ItemList::list(ItemRarity r) const { return const_cast<ItemList*>(this)->list(r); }

std::vector<Items*> ItemList::all() const {
    std::vector<Items*> out;
    // Counting and casting works because the enumerators run from Common = 0 to Legendary = 4
    // without gaps; a new rarity needs kRarityCount, the switch in list() and the name table
    // changed together.
    for (int r = 0; r < kRarityCount; ++r) {
        const auto& l = list(static_cast<ItemRarity>(r));
        for (std::size_t i = 0; i < l.size(); ++i) out.push_back(l[i]);
    }
    return out;
}

// The rarity is read once, at this call. Changing itemRarity afterwards does not move the entry to
// another list.
void ItemList::add(Items& entry) { list(entry.itemRarity).push_back(&entry); }

void ItemList::describe(eng::Fields& f) {
    f.value("itemsCommon", itemsCommon);
    f.value("itemsUncommon", itemsUncommon);
    f.value("itemsRare", itemsRare);
    f.value("itemsEpic", itemsEpic);
    f.value("itemsLegendary", itemsLegendary);
}

std::string itemTemplateId(const std::string& namaItem) { return "Item " + namaItem; }

namespace {

// One checked entry as plain values, tied to no scene object, so it can be dropped without
// cleaning up. An empty prefab or gambar means the file did not give one.
struct Entry {
    std::string nama;
    float harga;
    ItemRarity rarity;
    ItemCategory category;
    std::string prefab;
    std::string gambar;
};

// Expects an entry that passed readEntry. The new object is a child of the list's own object.
Items& addEntry(ItemList& list, const Entry& e) {
    auto& obj = list.scene().create("Katalog " + e.nama, &list.object());
    auto& item = obj.add<Items>();
    item.namaItem = e.nama;
    item.harga = e.harga;
    item.itemRarity = e.rarity;
    item.itemCategory = e.category;
    // An entry without a prefab gets one derived from its name: "Radio Antik" becomes "Item Radio
    // Antik".
    item.prefab = {e.prefab.empty() ? itemTemplateId(e.nama) : e.prefab};
    item.gambar = e.gambar;
    // Has to follow the itemRarity assignment: a new Items starts as Common, so adding it earlier
    // would file every entry under Common.
    list.add(item);
    return item;
}

// The most entries a catalogue file gives, and the highest starting price (ten times the top
// of the Legendary band would already be a typing slip).
constexpr std::size_t kMaxEntries = 2000;
// Items::describe gives harga the same upper bound; keep the two equal.
constexpr double kMaxHarga = 1000000.0;

// One entry of the file; a reason in `why` when it cannot be used. Unknown keys and clamped
// prices are warnings under `where`, and the entry stays.
bool readEntry(const nlohmann::json& j, Entry& e, std::string& why, const std::string& where) {
    // The assignment binds tighter than the comma, so each of these returns stores the reason in
    // `why` and then gives false.
    if (!j.is_object()) return why = "not an object", false;
    eng::warnUnknownKeys(j, {"namaItem", "harga", "itemRarity", "itemCategory", "prefab", "gambar"}, where);
    const auto nama = j.find("namaItem");
    // The name must not be empty because the object's name, the default template and the duplicate
    // check are all built from it.
    if (nama == j.end() || !nama->is_string() || nama->get<std::string>().empty())
        return why = "no \"namaItem\" text", false;
    e.nama = nama->get<std::string>();
    const auto harga = j.find("harga");
    if (harga == j.end() || !harga->is_number()) return why = "no \"harga\" number", false;
    double price = 0;
    if (!eng::dataNumber(*harga, 0.0, kMaxHarga, false, price, where + " \"harga\""))
        return why = "\"harga\" is not a price that fits", false;
    e.harga = static_cast<float>(price);
    const auto rarity = j.find("itemRarity");
    // A missing key, a value that is not text and an unknown name all end as nullopt, so the one
    // test below covers the three. Letter case counts here: "rare" is refused.
    const auto r = rarity != j.end() && rarity->is_string() ? rarityFromName(rarity->get<std::string>()) : std::nullopt;
    if (!r) return why = "\"itemRarity\" is not Common, Uncommon, Rare, Epic or Legendary", false;
    e.rarity = *r;
    const auto category = j.find("itemCategory");
    const auto c = category != j.end() && category->is_string() ? categoryFromName(category->get<std::string>()) : std::nullopt;
    if (!c) return why = "\"itemCategory\" is not Elektronik or Biasa", false;
    e.category = *c;
    // Both optional texts go through the same steps. An absent key leaves the field empty and the
    // entry valid, but a key with a value of another type refuses the whole entry.
    for (auto [key, out] : {std::pair{"prefab", &e.prefab}, std::pair{"gambar", &e.gambar}}) {
        out->clear();
        const auto v = j.find(key);
        if (v == j.end()) continue;
        if (!v->is_string()) return why = std::string("\"") + key + "\" is not a text", false;
        *out = v->get<std::string>();
    }
    return true;
}


// The entries of a catalogue document, each checked (a bad one is a warning and left out);
// empty with `why` set when the document has no usable entry.
std::vector<Entry> readCatalogue(const nlohmann::json& doc, const std::string& path, std::string& why) {
    std::vector<Entry> good;
    const auto items = doc.is_object() ? doc.find("items") : doc.end();
    // The order of the tests matters: `items` may only be dereferenced once it is known not to be
    // end().
    if (!doc.is_object() || items == doc.end() || !items->is_array()) {
        why = "no \"items\" list";
        return good;
    }
    eng::warnUnknownKeys(doc, {"items"}, "designer data " + path);

    // Check everything first: a file with no usable entry leaves no half catalogue behind.
    std::set<std::string> names;  // look-ups by name ignore letter case
    if (items->size() > kMaxEntries)
        eng::devlog().warn("designer data " + path + ": " + std::to_string(items->size()) + " items; only the first " +
                           std::to_string(kMaxEntries) + " are read");
    // Entries past the limit are not looked at, so they give no warnings of their own.
    for (std::size_t i = 0; i < std::min(items->size(), kMaxEntries); ++i) {
        Entry e;
        std::string bad;
        // Counted from 1 for the log: the entry at i = 0 is reported as item 1.
        const std::string where = "designer data " + path + " item " + std::to_string(i + 1);
        // A name is recorded only after its entry has passed, so a bad "Radio" does not block a
        // good one further down. Of two good entries "Radio" and "RADIO" the first stays and the
        // second is left out.
        if (readEntry((*items)[i], e, bad, where) && !names.insert(eng::upperCase(e.nama)).second)
            bad = "\"" + e.nama + "\" is named twice";
        if (!bad.empty()) {
            eng::devlog().warn(where + ": " + bad + "; left out");
            continue;
        }
        good.push_back(e);
    }
    if (good.empty()) why = "no usable item";
    return good;
}

}  // namespace

// Adds to whatever the list already holds and does not compare with it, so a second call on the
// same list would double the entries.
void addBuiltInItems(ItemList& list) {
    std::string why;
    std::vector<Entry> entries;
    // The parser throws on malformed text. Catching it here leaves `entries` empty, which ends in
    // the error log below and adds nothing to the list.
    try {
        entries = readCatalogue(nlohmann::json::parse(kBuiltInItemsJson), "built-in items.json", why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Only a broken build gets here; the shipped file's test catches it first.
    if (entries.empty()) eng::devlog().error("built-in items.json: " + why);
    for (const auto& e : entries) addEntry(list, e);
}

int loadItemList(ItemList& list, const std::string& path) {
    const auto fallBack = [&](const std::string& why) {
        eng::devlog().error("designer data " + path + ": " + why + "; the built-in catalogue is used");
        addBuiltInItems(list);
        return 0;
    };
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) return fallBack(error);
    std::string why;
    const std::vector<Entry> good = readCatalogue(doc, path, why);
    // Both ways to the fallback come before the first addEntry, so the list receives entries
    // either from the file or from the built-in text.
    if (good.empty()) return fallBack(why);
    for (const auto& e : good) addEntry(list, e);
    // An empty rarity is only warned about. A file with 12 good Common items and nothing else
    // loads, logs four warnings and returns 12.
    for (int r = 0; r < kRarityCount; ++r)
        if (list.list(static_cast<ItemRarity>(r)).size() == 0)
            eng::devlog().warn("designer data " + path + ": no " + rarityName(static_cast<ItemRarity>(r)) + " item");
    return static_cast<int>(good.size());
}

}  // namespace lapak
