#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {

std::vector<std::string> calls;

class Probe final : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void onCreate() override { calls.push_back(id + ".create"); }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void onStart() override { calls.push_back(id + ".start"); }
    void onUpdate() override { calls.push_back(id + ".update"); }
    void onDisable() override { calls.push_back(id + ".disable"); }
    void onDestroy() override { calls.push_back(id + ".destroy"); }
};

TEST(SceneLifecycle, CreatesEverythingBeforeAnyStart) {
    calls.clear();
    eng::Scene scene;
    scene.create("a").add<Probe>("a");
    scene.create("b").add<Probe>("b");
    scene.step();
    const std::vector<std::string> want{"a.create", "a.enable", "b.create", "b.enable",
                                        "a.start",  "b.start",  "a.update", "b.update"};
    EXPECT_EQ(calls, want);
}

TEST(SceneLifecycle, DestroyHappensAtTheEndOfTheFrame) {
    calls.clear();
    eng::Scene scene;
    auto& a = scene.create("a");
    a.add<Probe>("a");
    scene.step();
    calls.clear();
    scene.destroy(a);
    EXPECT_TRUE(a.alive());
    scene.step();
    // It still takes part in the frame it was doomed in.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
    EXPECT_EQ(scene.findByName("a"), nullptr);
}

}  // namespace
