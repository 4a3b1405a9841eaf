/*
 * Checks which calls a scene makes on its components, in what order and how often, along with
 * look-ups, the object tree, templates, teardown and reset. Probe appends its calls to the shared
 * list calls, and a test clears that list at the point from which it wants to compare. A component
 * is created and enabled once its object is active, started at the next frame it takes part in and
 * then updated; a doomed object gets its disable and destroy at the end of the frame. Fixed and
 * late updates are only counted and do not show in calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"

namespace {

// Global so that it outlives the scenes: the last disable and destroy calls arrive while a scene
// is being torn down and are read afterwards.
std::vector<std::string> calls;

class Probe final : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    std::string id;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void onCreate() override { calls.push_back(id + ".create"); }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void onStart() override { calls.push_back(id + ".start"); }
    // Counted and not listed: a frame may have no fixed step at all, so entries here would make
    // the exact lists depend on how much time had piled up.
    void onFixedUpdate() override { ++fixedUpdates; }
    void onUpdate() override {
        ++updates;
        calls.push_back(id + ".update");
    }
    void onLateUpdate() override { ++lateUpdates; }
    void onDisable() override { calls.push_back(id + ".disable"); }
    void onDestroy() override { calls.push_back(id + ".destroy"); }
};

using Calls = std::vector<std::string>;

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's scene goes away after the test body and still appends its last calls, so
        // the list has to be emptied before the next test.
        calls.clear();
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    eng::Scene scene;
};

TEST_F(SceneLifecycle, CreatesEverythingBeforeAnyStart) {
    scene.create("a").add<Probe>("a");
    scene.create("b").add<Probe>("b");
    scene.step();
    // Create and enable come as a pair for each component in turn, but all starts come before the
    // first update, so an onUpdate can count on every component of that batch having started.
    const Calls want{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start", "a.update", "b.update"};
    EXPECT_EQ(calls, want);
}

TEST_F(SceneLifecycle, DestroyHappensAtTheEndOfTheFrame) {
    auto& a = scene.create("a");
    a.add<Probe>("a");
    scene.step();
    calls.clear();
    scene.destroy(a);
    // destroy only marks the object; it stays usable until the end of the next step, so references
    // held by other code do not dangle in mid-frame.
    EXPECT_TRUE(a.alive());
    scene.step();
    // It still takes part in the frame it was doomed in.
    EXPECT_EQ(calls, (Calls{"a.update", "a.disable", "a.destroy"}));
    EXPECT_EQ(scene.findByName("a"), nullptr);
}

TEST_F(SceneLifecycle, SixtyFramesGiveFiftyFixedStepsAndSixtyUpdates) {
    auto& p = scene.create("a").add<Probe>("a");
    scene.run(60);
    EXPECT_EQ(p.updates, 60);
    EXPECT_EQ(p.lateUpdates, 60);
    // 60 frames are one second and give 50 fixed steps, so a fixed step is 0.02 s. The 6000 frames
    // below add 100 s and thus 5000 steps; a rounding error that built up would show as a step too
    // many or too few.
    EXPECT_EQ(p.fixedUpdates, 50);
    scene.run(6000);  // no drift over a long run
    EXPECT_EQ(p.fixedUpdates, 5050);
    EXPECT_NEAR(scene.time().time, 6060.0 / 60.0, 1e-3);
}

TEST_F(SceneLifecycle, PausedTimeRunsUpdatesButNoFixedSteps) {
    auto& p = scene.create("a").add<Probe>("a");
    scene.time().timeScale = 0.0f;
    scene.run(30);
    EXPECT_EQ(p.updates, 30);
    EXPECT_EQ(p.fixedUpdates, 0);
    // Exact comparison is right here, since a scale of zero adds nothing at all. Unscaled time
    // goes on: 30 frames at 60 a second are 0.5 s.
    EXPECT_EQ(scene.time().time, 0.0);
    EXPECT_NEAR(scene.time().unscaledTime, 0.5, 1e-6);
}

TEST_F(SceneLifecycle, InactiveObjectsAndDisabledComponentsGetNoUpdates) {
    auto& parent = scene.create("parent");
    auto& child = scene.create("child", &parent);
    auto& inChild = child.add<Probe>("child");
    auto& off = scene.create("off").add<Probe>("off");
    scene.step();
    off.setEnabled(false);
    parent.setActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf is the object's own
    // switch, which the parent leaves as it was.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    calls.clear();
    scene.run(10);
    EXPECT_EQ(inChild.updates, 1);
    EXPECT_EQ(off.updates, 1);
    // The child took part in one frame only, and 1/60 s is shorter than the 0.02 s of a fixed
    // step, so none was due.
    EXPECT_EQ(inChild.fixedUpdates, 0);
    EXPECT_TRUE(calls.empty());

    parent.setActive(true);
    off.setEnabled(true);
    // The enable calls come from within setActive and setEnabled; no step is needed for them.
    EXPECT_EQ(calls, (Calls{"child.enable", "off.enable"}));
    scene.step();
    EXPECT_EQ(inChild.updates, 2);
    EXPECT_EQ(off.updates, 2);
}

TEST_F(SceneLifecycle, ComponentOnInactiveObjectIsCreatedWhenTheObjectFirstBecomesActive) {
    auto& hidden = scene.create("hidden");
    // The object is switched off before the component is added, so onCreate is held back however
    // many frames pass, and then runs inside the setActive(true) below.
    hidden.setActive(false);
    hidden.add<Probe>("h");
    scene.create("shown").add<Probe>("s");
    scene.run(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "h.create"), 0);
    calls.clear();
    hidden.setActive(true);
    EXPECT_EQ(calls, (Calls{"h.create", "h.enable"}));
    scene.step();
    // Updates go in the order the components were added, whenever they were created.
    EXPECT_EQ(calls, (Calls{"h.create", "h.enable", "h.start", "h.update", "s.update"}));
    // Off and on again: enabled again, never created or started twice.
    calls.clear();
    hidden.setActive(false);
    hidden.setActive(true);
    scene.step();
    EXPECT_EQ(calls, (Calls{"h.disable", "h.enable", "h.update", "s.update"}));
}

TEST_F(SceneLifecycle, ComponentDisabledBeforeStartStartsWhenEnabled) {
    auto& p = scene.create("a").add<Probe>("a");
    p.setEnabled(false);
    scene.run(2);
    // Disabling the component does not hold back onCreate, as an inactive object would; only
    // enable, start and update wait for setEnabled(true).
    EXPECT_EQ(calls, (Calls{"a.create"}));
    p.setEnabled(true);
    scene.step();
    EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "a.start", "a.update"}));
}

TEST_F(SceneLifecycle, DestroyingAParentTakesItsChildrenAndOnlyThem) {
    auto& parent = scene.create("parent");
    parent.add<Probe>("p");
    auto& child = scene.create("child", &parent);
    child.add<Probe>("c");
    auto& other = scene.create("other");
    scene.step();
    calls.clear();
    // A Ref turns false when its object is destroyed, so it can be tested after the step, where
    // the plain reference child can no longer be used.
    eng::Ref<eng::SceneObject> childRef = &child;
    scene.destroy(parent);
    scene.destroy(child);  // asking twice is harmless
    scene.step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.destroy"), 1);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0], &other);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesItsObject) {
    auto& obj = scene.create("a");
    auto& p = obj.add<Probe>("a");
    auto& q = obj.add<Probe>("b");
    scene.step();
    calls.clear();
    scene.destroy(p);
    // A component doomed on its own is out of play at once. Its last frame therefore has b.update
    // but no a.update, unlike a doomed object, whose components still update in that frame.
    EXPECT_FALSE(p.isActiveAndEnabled());
    scene.step();
    EXPECT_EQ(calls, (Calls{"b.update", "a.disable", "a.destroy"}));
    ASSERT_EQ(obj.components().size(), 1u);
    EXPECT_EQ(obj.components()[0].get(), &q);
    calls.clear();
    scene.step();
    EXPECT_EQ(calls, (Calls{"b.update"}));
}

// A component that spawns and destroys from inside its own calls.
class Spawner final : public eng::Component {
    ENG_COMPONENT(Spawner)
public:
    eng::SceneObject* made = nullptr;
    void onUpdate() override {
        // Only the first update makes the object; later ones see that made is set and do nothing.
        if (!made) {
            made = &scene().create("made");
            made->add<Probe>("m");
        }
    }
    // Makes an object and dooms it while the scene is already carrying out destructions, so the
    // scene must pick up work added during that pass.
    void onDestroy() override { scene().destroy(scene().create("late")); }
};

TEST_F(SceneLifecycle, ObjectsMadeDuringAFrameStartNextFrame) {
    auto& s = scene.create("spawner").add<Spawner>();
    scene.step();
    // An object made in onUpdate is created and enabled in that same frame, but its start and
    // first update wait for the next one.
    EXPECT_EQ(calls, (Calls{"m.create", "m.enable"}));
    scene.step();
    EXPECT_EQ(calls, (Calls{"m.create", "m.enable", "m.start", "m.update"}));
    // Destruction asked for in onDestroy goes in the same pass.
    scene.destroy(s.object());
    scene.step();
    EXPECT_EQ(scene.findByName("late"), nullptr);
    EXPECT_EQ(scene.findByName("spawner"), nullptr);
}

// The single-instance rule.
class Manager final : public eng::Component {
    ENG_COMPONENT(Manager)
public:
    static Manager* Instance;
    static int starts;
    static int updates;
    // The first claimant keeps the slot; a later one finds it taken and has its own object doomed,
    // which the test sees through destroyPending().
    void onCreate() override { eng::claimSingle(Instance, this); }
    void onStart() override { ++starts; }
    void onUpdate() override { ++updates; }
    // A duplicate gets this call too when it goes, and the slot must then still hold the first
    // instance, as the test checks after the second and the third have gone.
    void onDestroy() override { eng::releaseSingle(Instance, this); }
};
Manager* Manager::Instance = nullptr;
int Manager::starts = 0;
int Manager::updates = 0;

TEST_F(SceneLifecycle, SecondSingleInstanceDestroysItsOwnObjectWithoutEverStarting) {
    // These statics live as long as the process, so they are reset by hand for a run that repeats
    // the test.
    Manager::Instance = nullptr;
    Manager::starts = Manager::updates = 0;
    {
        eng::Scene s;
        auto& first = s.create("first").add<Manager>();
        auto& second = s.create("second").add<Manager>();
        // Runs the pending creates without a frame, so both claims are settled and the second is
        // doomed before anything could start.
        s.flushCreated();
        EXPECT_EQ(Manager::Instance, &first);
        EXPECT_TRUE(second.object().destroyPending());
        s.step();
        EXPECT_EQ(Manager::Instance, &first);
        EXPECT_EQ(s.findByName("second"), nullptr);
        // Only the instance started: a duplicate's onStart would wire its buttons a second time.
        EXPECT_EQ(Manager::starts, 1);
        EXPECT_EQ(Manager::updates, 1);
        // A copy made later in play goes the same way, without ever starting.
        auto& third = s.create("third");
        third.add<Manager>();
        s.step();
        EXPECT_EQ(Manager::Instance, &first);
        EXPECT_EQ(s.findByName("third"), nullptr);
        EXPECT_EQ(s.findObjectsOfType<Manager>().size(), 1u);
        EXPECT_EQ(Manager::starts, 1);
        // Two steps have passed and only the first instance was updated in them; the third adds
        // neither a start nor an update.
        EXPECT_EQ(Manager::updates, 2);
    }
    EXPECT_EQ(Manager::Instance, nullptr);  // released when the scene goes
}

TEST_F(SceneLifecycle, ChildTakenOutFromUnderADoomedParentSurvivesAndStarts) {
    auto& parent = scene.create("parent");
    auto& child = scene.create("child", &parent);
    child.add<Probe>("c");
    scene.flushCreated();
    scene.destroy(parent);
    // Dooming a parent marks its children at once. The child was created by flushCreated but never
    // started, and still gets its disable and destroy.
    EXPECT_TRUE(child.destroyPending());
    scene.step();  // doomed: no start
    EXPECT_EQ(calls, (Calls{"c.create", "c.enable", "c.disable", "c.destroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);

    auto& keep = scene.create("keep");
    auto& doomed = scene.create("doomed");
    auto& moved = scene.create("moved", &doomed);
    auto& q = moved.add<Probe>("m");
    scene.destroy(doomed);
    // Moving the child out before the frame ends lifts the mark it took from its parent, so it
    // starts and updates like any other object.
    moved.setParent(&keep);
    EXPECT_FALSE(moved.destroyPending());
    scene.run(2);
    EXPECT_TRUE(q.started());
    EXPECT_EQ(scene.findPath("/keep/moved"), &moved);
}

TEST_F(SceneLifecycle, FindByTagInSceneOrderAndByType) {
    auto& a = scene.create("a");
    auto& b = scene.create("b");
    auto& a1 = scene.create("a1", &a);
    auto& c = scene.create("c");
    for (auto* o : {&a, &b, &a1, &c}) o->tag = "Display";
    b.tag = "Player";
    c.setActive(false);
    // Order follows the tree and not creation: a1 was made after b, yet it comes straight after
    // its parent a. c keeps the tag but is inactive, so it shows up only when inactive objects are
    // asked for.
    EXPECT_EQ(scene.findByTag("Display"), (std::vector<eng::SceneObject*>{&a, &a1}));
    EXPECT_EQ(scene.findByTag("Display", true), (std::vector<eng::SceneObject*>{&a, &a1, &c}));
    EXPECT_EQ(scene.findWithTag("Player"), &b);
    EXPECT_EQ(scene.findWithTag("Nobody"), nullptr);

    auto& pb = b.add<Probe>("b");
    auto& pa1 = a1.add<Probe>("a1");
    c.add<Probe>("c");
    EXPECT_EQ(scene.findObjectOfType<Probe>(), &pa1);  // a's subtree comes before b
    EXPECT_EQ(scene.findObjectsOfType<Probe>(), (std::vector<Probe*>{&pa1, &pb}));
    EXPECT_EQ(scene.findObjectsOfType<Probe>(true).size(), 3u);
    // The same look-up by type name as text; false leaves out the one on the inactive c, so 2 of
    // the 3 are found.
    EXPECT_EQ(scene.componentsOfType("Probe", false).size(), 2u);

    // Doomed objects are no longer found.
    scene.flushCreated();
    scene.destroy(a);
    // No frame has passed since destroy: a and its child a1 are left out as soon as they are
    // marked, and c is inactive, so nothing remains.
    EXPECT_EQ(scene.findByTag("Display"), std::vector<eng::SceneObject*>{});
    EXPECT_EQ(scene.findObjectOfType<Probe>(), &pb);
}

TEST_F(SceneLifecycle, ChildrenByIndexNameAndPath) {
    auto& canvas = scene.create("Canvas");
    auto& hud = scene.create("Hud", &canvas);
    auto& text = scene.create("TextWaktu", &hud);
    auto& other = scene.create("Other", &hud);
    EXPECT_EQ(hud.child(0), &text);
    EXPECT_EQ(hud.child(1), &other);
    // An index past the end gives null, so a caller can probe for children without asking for
    // their number first.
    EXPECT_EQ(hud.child(2), nullptr);
    EXPECT_EQ(hud.child("Other"), &other);
    EXPECT_EQ(scene.findPath("/Canvas/Hud/TextWaktu"), &text);
    EXPECT_EQ(scene.findPath("/Canvas/Nope/TextWaktu"), nullptr);
    // The search by name ignores case: the object is called TextWaktu.
    EXPECT_EQ(scene.findByName("textwaktu"), &text);
    EXPECT_EQ(text.path(), "/Canvas/Hud/TextWaktu");
    other.setSiblingIndex(0);
    EXPECT_EQ(hud.child(0), &other);
    EXPECT_EQ(text.siblingIndex(), 1);
    // No loops: a parent cannot move under its own child.
    canvas.setParent(&text);
    // The refused move leaves the canvas where it was, at the root, and does not detach it or fail
    // loudly.
    EXPECT_EQ(canvas.parent(), nullptr);
}

TEST_F(SceneLifecycle, WorldPositionKeptWhenReparenting) {
    auto& a = scene.create("a");
    a.transform.localPosition = {10, 0, 0};
    a.transform.localScale = glm::vec3(2.0f);
    auto& b = scene.create("b");
    b.transform.localPosition = {1, 2, 3};
    // The true asks for the world position to be kept, so the local one is worked out from the new
    // parent: a sits at x = 10 with scale 2, and (1 - 10) / 2 gives the -4.5 checked below.
    b.setParent(&a, true);
    const glm::vec3 p = b.transform.position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    EXPECT_NEAR(b.transform.localPosition.x, -4.5f, 1e-5f);
}

TEST_F(SceneLifecycle, LookAtFacesTheTargetEvenStraightUpOrDown) {
    auto& cam = scene.create("cam");
    cam.transform.localPosition = {1, 1, 1};
    // (1, 9, 1) and (1, -3, 1) lie straight above and below the camera, where the view direction
    // is parallel to the up axis and a cross product of the two is zero. The one above comes
    // twice, so it is reached from two different earlier rotations.
    for (glm::vec3 target : {glm::vec3(1, 1, -5), glm::vec3(4, 1, 1), glm::vec3(1, 9, 1), glm::vec3(1, -3, 1),
                             glm::vec3(1, 9, 1), glm::vec3(3, -2, 0)}) {
        cam.transform.lookAt(target);
        const glm::vec3 want = glm::normalize(target - cam.transform.position());
        const glm::vec3 f = cam.transform.forward();
        EXPECT_NEAR(glm::dot(f, want), 1.0f, 1e-4f) << target.x << " " << target.y << " " << target.z;
        EXPECT_NEAR(glm::length(cam.transform.localRotation), 1.0f, 1e-5f);  // no hidden scaling
    }
}

// Templates
class Wired final : public eng::Component {
    ENG_COMPONENT(Wired)
public:
    bool sawParent = false;
    int creates = 0;
    void onCreate() override {
        ++creates;
        // Records whether the object already had its parent when onCreate ran, which tells if a
        // copy was placed before its components were called.
        sawParent = object().parent() != nullptr;
    }
};

TEST_F(SceneLifecycle, TemplateCopiesAreNamedCreatedAndWiredBeforeInstantiateReturns) {
    scene.addTemplate("Barang", [](eng::Scene& s) -> eng::SceneObject& {
        // This name does not last: instantiate names the copy after the template id, with
        // "(Clone)" behind it.
        auto& root = s.create("ignored");
        root.add<Wired>();
        auto& inner = s.create("Inner", &root);
        inner.add<Wired>();
        return root;
    });
    auto& shelf = scene.create("Shelf");
    scene.flushCreated();
    eng::SceneObject* copy = scene.instantiate("Barang", &shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Barang(Clone)");
    EXPECT_EQ(copy->templateId, "Barang");
    EXPECT_EQ(copy->parent(), &shelf);
    auto* w = copy->get<Wired>();
    ASSERT_NE(w, nullptr);
    // No step has run since instantiate, so the copy and its inner object were created inside that
    // call. Start still waits for the next frame, and the count staying at 1 after it shows that
    // create is not run again.
    EXPECT_EQ(w->creates, 1);
    EXPECT_TRUE(w->sawParent);  // placed before its onCreate
    EXPECT_EQ(copy->child("Inner")->get<Wired>()->creates, 1);
    EXPECT_FALSE(w->started());
    scene.step();
    EXPECT_TRUE(w->started());
    EXPECT_EQ(w->creates, 1);

    auto* second = scene.instantiate(eng::TemplateRef{"Barang"});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Barang(Clone)");
    // Two copies were made, but the list holds registered templates, so the id is there once.
    EXPECT_EQ(scene.templateIds(), std::vector<std::string>{"Barang"});
}

TEST_F(SceneLifecycle, MissingTemplateLogsAndReturnsNull) {
    scene.flushCreated();
    const std::size_t before = scene.objectCount();
    EXPECT_EQ(scene.instantiate("Hantu"), nullptr);
    EXPECT_TRUE(eng::devlog().contains("Hantu"));
    // The failed call must leave no half-made object behind in the scene.
    EXPECT_EQ(scene.objectCount(), before);
    EXPECT_FALSE(scene.hasTemplate("Hantu"));
}

TEST_F(SceneLifecycle, ObjectsSwitchedInsideATemplateFactoryHearOfIt) {
    auto& hud = scene.create("Hud");
    hud.add<Probe>("hud");
    // The factory captures hud by reference, so hud has to live for as long as the template can
    // still be copied; here the scene owns both.
    scene.addTemplate("Panel", [&](eng::Scene& s) -> eng::SceneObject& {
        hud.setActive(false);  // a factory that hides the HUD while its panel is up
        auto& root = s.create("Panel");
        root.add<Probe>("panel");
        return root;
    });
    scene.step();
    calls.clear();
    scene.instantiate("Panel");
    // The factory hides the HUD before the panel exists, so its disable comes first. All three
    // calls must have arrived by the time instantiate returns, as no step follows.
    EXPECT_EQ(calls, (Calls{"hud.disable", "panel.create", "panel.enable"}));
}

TEST_F(SceneLifecycle, TemplateCopyUnderInactiveParentIsCreatedWhenShown) {
    scene.addTemplate("Popup", [](eng::Scene& s) -> eng::SceneObject& {
        auto& root = s.create("Popup");
        root.add<Wired>();
        return root;
    });
    auto& panel = scene.create("Panel");
    panel.setActive(false);
    scene.flushCreated();
    auto* copy = scene.instantiate("Popup", &panel);
    ASSERT_NE(copy, nullptr);
    // Under an inactive parent the copy is made but its onCreate is held back; setActive(true) on
    // the panel then runs it without a step.
    EXPECT_EQ(copy->get<Wired>()->creates, 0);
    panel.setActive(true);
    EXPECT_EQ(copy->get<Wired>()->creates, 1);
}

TEST_F(SceneLifecycle, TearingDownTellsEveryComponentOnce) {
    {
        eng::Scene s;
        s.create("a").add<Probe>("a");
        auto& hidden = s.create("h");
        hidden.setActive(false);
        hidden.add<Probe>("h");  // never created, so never destroyed either
        s.step();
        // Clears what the frame itself recorded, so the list compared after the block holds only
        // the calls made while the scene goes away.
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"a.disable", "a.destroy"}));
}

// Components whose calls grow the very lists the scene is walking.
class Dropper final : public eng::Component {
    ENG_COMPONENT(Dropper)
public:
    int spawn = 0;
    void onDestroy() override {
        // Leaves something behind, as an item dropped when its holder goes.
        for (int i = 0; i < spawn; ++i) scene().create("drop").add<Probe>("drop");
        // Adds to the component list of the very object being destroyed, which may be the list the
        // scene is walking at that moment.
        object().add<Probe>("late");
    }
};

class SiblingMaker final : public eng::Component {
    ENG_COMPONENT(SiblingMaker)
public:
    int made = 0;
    void onEnable() override {
        // Only the first enable makes siblings, so switching the object off and on again does not
        // add another 32.
        if (made++ > 0) return;
        for (int i = 0; i < 32; ++i) scene().create("sibling", object().parent()).add<Probe>("sib");
    }
};

TEST_F(SceneLifecycle, CallsThatGrowTheListsBeingWalkedAreSafe) {
    {
        eng::Scene s;
        // The four holders share one name, so findByName picks one to destroy. Three holders and
        // its 16 drops remain at least, and those three each drop 16 more while the scene itself
        // is torn down.
        for (int i = 0; i < 4; ++i) s.create("holder").add<Dropper>().spawn = 16;
        s.step();
        s.destroy(*s.findByName("holder"));
        s.step();  // onDestroy adds to the dying object and to the scene
        EXPECT_GE(s.objectCount(), 3u + 16u);
    }  // and again while the scene itself goes

    auto& list = scene.create("List");
    auto& first = scene.create("Entry", &list);
    first.add<SiblingMaker>();
    for (int i = 0; i < 3; ++i) scene.create("Entry", &list);
    // Hidden before the first step, so the SiblingMaker is neither created nor enabled yet; its
    // onEnable first runs inside the setActive(true) below.
    list.setActive(false);
    scene.step();
    list.setActive(true);  // the first entry's onEnable adds siblings while the list is walked
    EXPECT_EQ(list.children().size(), 4u + 32u);
    // Entries added in the middle of the walk must end up active like the four that were there
    // before it.
    for (auto* ch : list.children()) EXPECT_TRUE(ch->activeInHierarchy());
}

TEST_F(SceneLifecycle, AResetSceneKeepsItsServicesButNothingOfTheOldScene) {
    scene.create("Old").add<Probe>("old");
    scene.step();
    scene.random().setSeed(42);
    scene.audio().record({eng::AudioEvent::OneShot, "Old", "klik"});
    calls.clear();
    scene.reset();
    // reset lets the old components go through disable and destroy, just as they do when a scene
    // is torn down.
    EXPECT_EQ(calls, (Calls{"old.disable", "old.destroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
    // The record of what played goes with the sources that played it (a town rebuilt every
    // game day filled it to its cap); the source of draws stays.
    EXPECT_TRUE(scene.audio().events().empty());
    EXPECT_EQ(scene.random().seed(), 42u);
}

}  // namespace
