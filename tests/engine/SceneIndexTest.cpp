// The frame loop's per-call lists and the look-ups by type, both kept apart from the object
// tree: they must give what a walk of the tree gives, whatever the scene did since.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {

std::vector<std::string> order;

class Ticker final : public eng::Component {
    ENG_COMPONENT(Ticker)
public:
    std::string id;
    explicit Ticker(std::string i) : id(std::move(i)) {}
    void onUpdate() override { order.push_back(id); }
};

class LateOnly final : public eng::Component {
    ENG_COMPONENT(LateOnly)
public:
    int late = 0;
    void onLateUpdate() override { ++late; }
};

class Quiet final : public eng::Component {
    ENG_COMPONENT(Quiet)
};

// A type found through an interface that is no component.
struct Marker {
    virtual ~Marker() = default;
};
class Marked final : public eng::Component, public Marker {
    ENG_COMPONENT(Marked)
};

// What the look-ups gave before they had an index: the tree walked, every component asked
// (less those doomed on their own, which the test keeps track of).
std::vector<const eng::Component*> doomedAlone;

template <class T>
std::vector<T*> walked(eng::Scene& s, bool includeInactive) {
    std::vector<T*> out;
    s.forEachObject(includeInactive, [&](eng::SceneObject& o) {
        if (o.destroyPending()) return true;
        for (auto& c : o.components())
            if (auto* p = dynamic_cast<T*>(c.get()); p && std::find(doomedAlone.begin(), doomedAlone.end(), c.get()) == doomedAlone.end())
                out.push_back(p);
        return true;
    });
    return out;
}

}  // namespace

TEST(SceneIndex, ComponentsWithoutAFrameCallDropOutAndTheRestKeepTheirOrder) {
    eng::Scene s;
    order.clear();
    s.create("a").add<Ticker>("a");
    auto& quiet = s.create("q").add<Quiet>();
    auto& b = s.create("b");
    b.add<Ticker>("b");
    auto& late = b.add<LateOnly>();
    s.create("c").add<Ticker>("c");
    auto& hidden = s.create("hidden");
    hidden.add<Ticker>("h");
    auto& hiddenQuiet = hidden.add<Quiet>();
    hidden.setActive(false);
    s.run(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a", "b", "c"}));
    EXPECT_EQ(late.late, 3);

    // Shown later, what has work to do does it; copies of a quiet type made later are quiet too.
    hidden.setActive(true);
    s.create("q2").add<Quiet>();
    order.clear();
    s.step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "h"}));
    EXPECT_TRUE(hiddenQuiet.started());

    // A component that was left out still lives its life; new ones join at the end, the doomed
    // play out their frame.
    quiet.setEnabled(false);
    quiet.setEnabled(true);
    s.destroy(b);
    s.create("d").add<Ticker>("d");
    order.clear();
    s.run(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "h", "d", "a", "c", "h", "d"}));
    EXPECT_EQ(s.findObjectsOfType<LateOnly>().size(), 0u);
}

TEST(SceneIndex, LookupsByTypeFollowEveryChangeToTheScene) {
    eng::Scene s;
    auto& root = s.create("root");
    auto& left = s.create("left", &root);
    auto& right = s.create("right", &root);
    left.add<Ticker>("l");
    right.add<Ticker>("r");
    auto& loose = s.create("loose");
    loose.add<Ticker>("x");
    loose.add<Marked>();
    s.addTemplate("Box", [](eng::Scene& sc) -> eng::SceneObject& {
        auto& o = sc.create("Box");
        sc.create("Inner", &o).add<Ticker>("t");
        return o;
    });
    s.flushCreated();

    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"a subtree hidden", [&] { left.setActive(false); }},
        {"a subtree shown", [&] { left.setActive(true); }},
        {"a parent hidden", [&] { root.setActive(false); }},
        {"a parent shown", [&] { root.setActive(true); }},
        {"children reordered", [&] { right.setSiblingIndex(0); }},
        {"a child moved to the root", [&] { right.setParent(nullptr); }},
        {"a root moved under another", [&] { loose.setParent(&left); }},
        {"a component added", [&] { root.add<Ticker>("root"); }},
        {"an object made", [&] { s.create("late").add<Marked>(); }},
        {"a template copied", [&] { s.instantiate("Box", &right); }},
        {"a component doomed", [&] {
             doomedAlone.push_back(left.get<Ticker>());
             s.destroy(*left.get<Ticker>());
         }},
        {"an object doomed", [&] { s.destroy(right); }},
        {"the frame ends", [&] {
             s.step();
             doomedAlone.clear();
         }},
        {"a doomed child taken out", [&] {
             auto& kid = s.create("kid", &loose);
             kid.add<Ticker>("k");
             s.destroy(loose);
             kid.setParent(&root);
         }},
        {"the frame ends again", [&] { s.step(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (bool all : {false, true}) {
            SCOPED_TRACE(std::string(what) + (all ? ", inactive too" : ""));
            const auto want = walked<Ticker>(s, all);
            EXPECT_EQ(s.findObjectsOfType<Ticker>(all), want);
            EXPECT_EQ(s.findObjectsOfType<Ticker>(all), want);  // the kept answer
            EXPECT_EQ(s.findObjectOfType<Ticker>(all), want.empty() ? nullptr : want.front());
            EXPECT_EQ(s.findObjectsOfType<Marker>(all), walked<Marker>(s, all));
        }
    }
}
