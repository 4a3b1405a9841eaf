/*
 * Checks the single-instance rule of the manager components. A second copy marks its own object
 * for destruction, the static Instance keeps pointing at the first, and the pointers are null
 * again once the scene is gone.
 */
#include <gtest/gtest.h>

#include "TownFixture.h"

namespace lapak::test {
namespace {

TEST(GameVariable, SecondRecordRemovesItselfAndActivatesItsOwnSistem) {
    Town t;
    GameVariable* first = GameVariable::Instance;
    ASSERT_NE(first, nullptr);
    auto& other = t.s.create("SistemLain");
    other.setActive(false);
    // Built inside a template, the copy is wired before it is created, as a scene copy would be.
    eng::Ref<eng::SceneObject> target = &other;
    t.s.addTemplate("RecordKedua", [target](eng::Scene& s) -> eng::SceneObject& {
        auto& o = s.create("RecordKedua");
        o.add<GameVariable>().sistem = target;
        return o;
    });
    eng::SceneObject* copy = t.s.instantiate("RecordKedua");
    ASSERT_NE(copy, nullptr);
    // The copy still switches on the object it was wired to, although it is already on its way
    // out.
    EXPECT_TRUE(other.activeSelf());
    EXPECT_TRUE(copy->destroyPending());
    // Destruction is deferred: the copy can be found until this step runs, so the lookup by name
    // has to wait for it.
    t.s.step();
    EXPECT_EQ(GameVariable::Instance, first);
    EXPECT_EQ(t.s.findByName("RecordKedua(Clone)"), nullptr);
    EXPECT_TRUE(t.at("/Sistem").activeSelf());
}

template <class T>
void expectFirstCopyKept(Town& t) {
    // The town must already hold a T, or there is no first copy to compare with.
    T* first = T::Instance;
    ASSERT_NE(first, nullptr) << T::kTypeName;
    auto& o = t.s.create("Kedua");
    o.add<T>();
    EXPECT_TRUE(o.destroyPending()) << T::kTypeName;
    t.s.step();
    EXPECT_EQ(T::Instance, first) << T::kTypeName;
    EXPECT_EQ(t.s.findByName("Kedua"), nullptr) << T::kTypeName;
}

TEST(SingleInstance, EveryManagerKeepsTheFirstCopy) {
    Town t;
    expectFirstCopyKept<PlatformManager>(t);
    expectFirstCopyKept<PemberitahuanSistem>(t);
    expectFirstCopyKept<AudioManager>(t);
    expectFirstCopyKept<Uang>(t);
    expectFirstCopyKept<UangConverter>(t);
}

TEST(SingleInstance, InstancesAreReleasedWithTheScene) {
    { Town t; }
    // The statics outlive any one scene; left set, they would point into a destroyed town when the
    // next test starts.
    EXPECT_EQ(GameVariable::Instance, nullptr);
    EXPECT_EQ(Uang::Instance, nullptr);
    EXPECT_EQ(AudioManager::Instance, nullptr);
    EXPECT_EQ(PlatformManager::Instance, nullptr);
    EXPECT_EQ(PemberitahuanSistem::Instance, nullptr);
    EXPECT_EQ(UangConverter::Instance, nullptr);
}

}  // namespace
}  // namespace lapak::test
