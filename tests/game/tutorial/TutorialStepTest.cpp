#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak::test {
namespace {

// A step as the sixteen are built: a number and what it does on its first completion.
class Langkah final : public TutorialStep {
    ENG_COMPONENT(Langkah)
public:
    explicit Langkah(int step) : TutorialStep(step) {}
    int selesai = 0;

protected:
    void onCompleted() override { ++selesai; }
};

struct Steps : ::testing::Test {
    eng::Scene s;
    TutorialManager* tm = &s.create("Tutorial").add<TutorialManager>();
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    Langkah& step(int n) {
        auto& l = s.create("Tutorial" + std::to_string(n)).add<Langkah>(n);
        l.tutorialManager = tm;
        return l;
    }
};

TEST_F(Steps, CompleteMarksItsOwnStepOnceAndARepeatDoesNothing) {
    Langkah& empat = step(4);
    empat.Complete();
    empat.Complete();
    EXPECT_EQ(empat.selesai, 1);
    for (int i = 0; i < TutorialManager::kStepCount; ++i) EXPECT_EQ(tm->stepDone(i), i == 4) << i;
    tm->progressTutorial[6] = true;  // done in an earlier session
    Langkah& enam = step(6);
    enam.Complete();
    EXPECT_EQ(enam.selesai, 0);
}

TEST_F(Steps, NumbersOutsideTheStepsAreNeverDone) {
    for (int n : {-1, 16, 100}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(tm->completeStep(n));
        EXPECT_FALSE(tm->stepDone(n));
    }
    tm->progressTutorial.resize(3);  // a short list from an old save: the missing steps are open
    EXPECT_FALSE(tm->stepDone(5));
    EXPECT_TRUE(tm->completeStep(5));  // and can still be done, or the tutorial would stick there
    EXPECT_TRUE(tm->completeStep(2));
    EXPECT_EQ(tm->progressTutorial.size(), static_cast<std::size_t>(TutorialManager::kStepCount));
}

TEST_F(Steps, WithoutItsManagerAStepSaysSoOnce) {
    Langkah& l = step(1);
    l.tutorialManager = nullptr;
    l.Complete();
    l.Complete();
    EXPECT_EQ(l.selesai, 0);
    const auto& lines = eng::devlog().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no tutorialManager") != std::string::npos; }), 1);
}

}  // namespace
}  // namespace lapak::test
