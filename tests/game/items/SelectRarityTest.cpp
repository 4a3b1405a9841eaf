/*
 * Checks a weighted rarity roll from three sides: the pick made from a weight map and one random
 * fraction, the map built from a plain list of weights, and the same roll reached by name as a
 * script operation. The fractions are queued in the random generator beforehand, so each roll has
 * one known answer.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"

namespace lapak::test {
namespace {

using R = ItemRarity;

TEST(SelectRarity, WeightsAndTheRandomFractionDecide) {
    struct Case {
        std::vector<float> weights;
        double u;
        R expected;
    } cases[] = {
        // Nothing to weigh: always Common.
        {{0, 0, 0, 0, 0}, 0.0, R::Common},
        {{0, 0, 0, 0, 0}, 0.5, R::Common},
        {{0, 0, 0, 0, 0}, 1.0, R::Common},
        // A lone weight wins unless the fraction is exactly 1.
        {{0, 1, 0, 0, 0}, 0.0, R::Uncommon},
        {{0, 1, 0, 0, 0}, 0.999, R::Uncommon},
        {{0, 1, 0, 0, 0}, 1.0, R::Common},
        {{0, 0, 0, 0, 7}, 0.0, R::Legendary},
        // 50/30/15/4/1: r = 100 u, each band includes its lower end.
        {{50, 30, 15, 4, 1}, 0.0, R::Common},
        {{50, 30, 15, 4, 1}, 0.4999, R::Common},
        {{50, 30, 15, 4, 1}, 0.50, R::Uncommon},
        {{50, 30, 15, 4, 1}, 0.7999, R::Uncommon},
        {{50, 30, 15, 4, 1}, 0.80, R::Rare},
        {{50, 30, 15, 4, 1}, 0.9499, R::Rare},
        {{50, 30, 15, 4, 1}, 0.95, R::Epic},
        {{50, 30, 15, 4, 1}, 0.9899, R::Epic},
        {{50, 30, 15, 4, 1}, 0.99, R::Legendary},
        {{50, 30, 15, 4, 1}, 0.9999, R::Legendary},
        {{50, 30, 15, 4, 1}, 1.0, R::Common},
        // Only the ratios count.
        {{0.5f, 0.3f, 0.15f, 0.04f, 0.01f}, 0.81, R::Rare},
        // A short list weighs the missing rarities 0.
        {{0, 2}, 0.3, R::Uncommon},
    };
    eng::devlog().setEcho(false);
    eng::Random random;
    for (const Case& c : cases) {
        random.queue(c.u);
        // The fraction is scaled by the sum of the weights and the bands are walked from Common
        // up. For 0.5/0.3/0.15/0.04/0.01 and u 0.81, the first two bands end at 0.8 and the third
        // at 0.95, so Rare. At u 1.0 the roll equals the sum, no band holds it and Common is the
        // fallback.
        EXPECT_EQ(SelectRarity(RarityMap(c.weights), random), c.expected)
            << "weights " << c.weights.size() << " first " << c.weights[0] << ", u " << c.u;
        // A fraction left in the queue would be drawn by the next case and shift its answer.
        EXPECT_EQ(random.queued(), 0u) << "one draw per roll";
    }
}

TEST(SelectRarity, MapWalksCommonToLegendaryAndWarnsOfAShortList) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    const auto full = RarityMap({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(full.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(full[i].first, static_cast<R>(i));
        EXPECT_EQ(full[i].second, i + 1.0f);
    }
    // The sixth weight is dropped without a word; a list that is too short is what gets logged.
    EXPECT_TRUE(eng::devlog().lines().empty());
    RarityMap({1, 2});
    EXPECT_TRUE(eng::devlog().contains("chanceRarity holds 2 weights"));
}

TEST(SelectRarity, ScriptsCanRollThroughTheFlatList) {
    Catalogue c;
    auto& all = c.s.create("ListSemuaItem").add<ListSemuaItem>();
    all.itemList = c.list;
    c.s.flushCreated();
    const auto op = eng::findOp(all, "SelectRarity");
    ASSERT_TRUE(op);
    // With weights adding up to 100 this is 96, past 50 + 30 + 15 = 95 and short of 99, so Epic.
    // The operation draws from the scene's generator, takes its weights as text and answers with
    // the rarity's name.
    c.s.random().queue(0.96);
    EXPECT_EQ(op->fn(eng::Args({"50", "30", "15", "4", "1"})), "Epic");
}

}  // namespace
}  // namespace lapak::test
