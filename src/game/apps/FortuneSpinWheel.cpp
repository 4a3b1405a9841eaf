/*
 * Spins a prize wheel with a random starting speed, slows it frame by frame and takes the segment
 * under the pointer as the prize. StartSpin sets the speed, onUpdate turns the wheel until stop
 * picks and pays the prize, and the showWin routine presents it and ends in Reset. m_IsSpinning
 * and m_RewardNumber carry the state between them: a number of -1 means there is no winner, and a
 * winner's picture pulses until Reset.
 */
#include "game/apps/FortuneSpinWheel.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UangConverter.h"

namespace lapak {

namespace {
// Degrees turned per second for each unit of speed.
constexpr float kDegreesPerSpeed = 100.0f;
constexpr float kFastDrag = 4.0f;  // speed lost a second while above kCrawl
constexpr float kSlowDrag = 0.3f;  // and once at or below it
constexpr float kCrawl = 2.0f;
constexpr float kSegmentDegrees = 60.0f;
}  // namespace

void FortuneSpinWheel::onStart() { setUp(); }

// The picture and count lists may be shorter than kSegmen or have empty slots, but m_RewardData
// must have an entry for each segment. A count of 0 hides its text.
void FortuneSpinWheel::setUp() {
    m_Rotation = 0.0f;
    m_IsSpinning = false;
    m_RewardNumber = -1;
    for (int k = 0; k < kSegmen; ++k) {
        const RewardData& r = m_RewardData[static_cast<std::size_t>(k)];
        if (k < static_cast<int>(m_RewardPictures.size()))
            if (eng::Image* pic = m_RewardPictures[static_cast<std::size_t>(k)]) pic->sprite = r.m_Icon;
        if (k < static_cast<int>(m_RewardCounts.size()))
            if (eng::Text* t = m_RewardCounts[static_cast<std::size_t>(k)]) {
                t->object().setActive(r.m_Count > 0);
                t->text = "+" + std::to_string(r.m_Count);
            }
    }
    turnTo(0.0f);
}

int FortuneSpinWheel::segmentAt(float rotation) {
    float a = std::fmod(rotation, 360.0f);
    // fmod keeps the sign of its input, so -30 becomes 330 here and falls in segment 5.
    if (a < 0.0f) a += 360.0f;
    const int k = static_cast<int>(a / kSegmentDegrees);
    // A tiny negative angle plus 360 can round to exactly 360, which would index one past the last
    // segment.
    return k < kSegmen ? k : kSegmen - 1;
}

// The wheel turns clockwise on screen; segment k's picture sits 60k + 30 degrees before the
// pointer at the top, so at a rotation in [60k, 60k + 60) segment k is under the pointer. The
// pictures ride round the centre but stay upright.
void FortuneSpinWheel::turnTo(float degrees) {
    if (m_CircleBase)
        m_CircleBase->object().transform.localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    for (int k = 0; k < kSegmen && k < static_cast<int>(m_RewardPictures.size()); ++k) {
        eng::Image* pic = m_RewardPictures[static_cast<std::size_t>(k)];
        eng::RectTransform* rt = pic ? pic->object().get<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        // At rotation 0 segment 0 has an angle of -30 degrees, which puts it at (-0.5, -0.87)
        // times the radius, just left of the top. At rotation 30 it is straight above the centre.
        const float a = glm::radians(degrees - (kSegmentDegrees * static_cast<float>(k) + kSegmentDegrees * 0.5f));
        rt->anchoredPosition = {radiusGambar * std::sin(a), -radiusGambar * std::cos(a)};
        pic->object().transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

void FortuneSpinWheel::StartSpin() {
    if (m_IsSpinning) return;
    // The slowest start, 4, turns about 817 degrees in some 7 seconds; the fastest, 14, about 3067
    // degrees in nearly 10. Both spend the last 6.7 seconds or so at a crawl.
    m_SpinSpeed = scene().random().range(4.0f, 14.0f);
    m_IsSpinning = true;
    m_RewardNumber = -1;
    if (m_SpinButton) m_SpinButton->object().setActive(false);
}

void FortuneSpinWheel::onUpdate() {
    const float dt = scene().time().deltaTime;
    if (m_IsSpinning) {
        if (m_RewardPanel) m_RewardPanel->setActive(false);
        m_SpinSpeed -= dt * (m_SpinSpeed > kCrawl ? kFastDrag : kSlowDrag);
        m_Rotation += dt * kDegreesPerSpeed * m_SpinSpeed;
        turnTo(m_Rotation);
        // Checked after the turn, so the prize is read from the very angle just drawn.
        if (m_SpinSpeed <= 0.0f) stop();
        return;
    }
    if (m_RewardNumber >= 0 && m_RewardNumber < static_cast<int>(m_RewardPictures.size()))
        if (eng::Image* pic = m_RewardPictures[static_cast<std::size_t>(m_RewardNumber)]) {
            pulseClock_ += dt;
            // The scale swings between 0.8 and 1.2, about once every 0.63 seconds.
            const float s = 1.0f + 0.2f * std::sin(10.0f * pulseClock_);
            pic->object().transform.localScale = glm::vec3(s, s, 1.0f);
        }
}

void FortuneSpinWheel::stop() {
    m_SpinSpeed = 0.0f;
    m_IsSpinning = false;
    m_RewardNumber = segmentAt(m_Rotation);
    pulseClock_ = 0.0f;
    const RewardData prize = m_RewardData[static_cast<std::size_t>(m_RewardNumber)];
    startRoutine(showWin(m_RewardNumber));
    // Paid at once, so the money does not wait for the routine to present the prize.
    pay(prize);
}

// A type other than "coin" adds no money.
void FortuneSpinWheel::pay(const RewardData& prize) {
    if (prize.m_Type == "coin" && uang) uang->TambahUang(static_cast<float>(prize.m_Count));
}

// A prize takes 3.1 seconds from stop to Reset, a "nothing" segment 1.1. The spin button stays
// hidden for all of it.
eng::Routine FortuneSpinWheel::showWin(int segment) {
    co_await eng::wait(1.0f);
    const RewardData& prize = m_RewardData[static_cast<std::size_t>(segment)];
    if (prize.m_Type != "nothing") {
        if (eng::SceneObject* p = m_RewardPanel.get()) {
            p->setActive(true);
            if (auto* group = p->get<eng::CanvasGroup>()) {
                // Starting from 0 makes the panel fade in over the first of its two seconds.
                group->alpha = 0.0f;
                scene().tweens().alpha(*group, 1.0f, 1.0f);
            }
        }
        if (audioManager) audioManager->PlayFx("menang");
        if (m_RewardFinalText) m_RewardFinalText->text = UangConverter::ConvertUang(static_cast<float>(prize.m_Count));
        co_await eng::wait(2.0f);
    }
    co_await eng::wait(0.1f);
    Reset();
}

void FortuneSpinWheel::Reset() {
    // The pulse leaves the winner at its own size again.
    for (auto& ref : m_RewardPictures.items)
        if (eng::Image* pic = ref.get()) pic->object().transform.localScale = glm::vec3(1.0f);
    m_Rotation = 0.0f;
    turnTo(0.0f);
    m_IsSpinning = false;
    // Ends the pulse; with a winner still set, onUpdate would scale its picture again on the next
    // frame.
    m_RewardNumber = -1;
    if (m_SpinButton) m_SpinButton->object().setActive(true);
    if (m_RewardPanel) m_RewardPanel->setActive(false);
}

void FortuneSpinWheel::describe(eng::Fields& f) {
    // The segments come from data/roda.json through their own loader, which checks each one.
    f.value("m_CircleBase", m_CircleBase);
    f.value("m_RewardPictures", m_RewardPictures);
    f.value("m_RewardCounts", m_RewardCounts);
    f.value("m_RewardPanel", m_RewardPanel);
    f.value("m_RewardFinalText", m_RewardFinalText);
    f.value("m_IsSpinning", m_IsSpinning).runtime();
    f.value("m_SpinSpeed", m_SpinSpeed).runtime();
    f.value("m_Rotation", m_Rotation).runtime();
    f.value("m_SpinButton", m_SpinButton);
    f.value("m_RewardNumber", m_RewardNumber).runtime();
    f.wired("uang", uang);
    f.value("audioManager", audioManager);
    f.value("radiusGambar", radiusGambar).range(0, 2000);
    f.op("StartSpin", this, &FortuneSpinWheel::StartSpin);
    f.op("Reset", this, &FortuneSpinWheel::Reset);
}

}  // namespace lapak
