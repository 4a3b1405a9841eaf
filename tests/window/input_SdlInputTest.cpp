/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome back from the Input it writes to,
 * so no real keyboard, mouse or controller is needed. Events take effect as soon as they are
 * handled; nextFrame() then ends the frame, which drops the down and up edges and the mouse motion
 * but keeps what is still held. Keyboard and controller share the same named keys, buttons and
 * axes, and much of the checking is about how they combine and let go without disturbing one
 * another. The cursor test is apart from this: it needs a real SDL window, on the dummy video
 * driver.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Input.h"
#include "engine/platform/SdlInput.h"

namespace {

// Only the type, scancode and repeat flag are filled in. The rest stays zero, so these tests hold
// only while keys are told apart by scancode, the physical position, and not by the keysym's
// character.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    // A Sint16 reaches one step further down than up, so the two signs scale differently: 1.0
    // becomes 32767 and -1.0 becomes -32768, both exactly full deflection.
    e.caxis.value = static_cast<Sint16>(value >= 0 ? value * 32767.0f : value * 32768.0f);
    return e;
}

SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The frame boundary as the scene draws it.
class SdlInputTest : public ::testing::Test {
protected:
    eng::Input input;
    // Built on input, so it must be declared after it; members are destroyed in reverse, which
    // lets input outlive it.
    eng::SdlInput sdl{input};
    void feed(const SDL_Event& e) { sdl.handleEvent(e); }
    // The order matters: endFrame closes the old frame first, then beginFrame lets the adapter put
    // in what carries over to the new one, such as the look of a stick that is still held over.
    void nextFrame() {
        input.endFrame();
        sdl.beginFrame();
    }
};

TEST(SdlKeyNames, FollowInputNames) {
    // The digits of the main row take an "Alpha" prefix. A key without a name of its own, here the
    // keypad 5, gives an empty string rather than SDL's name for it.
    const std::pair<SDL_Scancode, const char*> cases[] = {
        {SDL_SCANCODE_E, "E"},           {SDL_SCANCODE_Q, "Q"},           {SDL_SCANCODE_1, "Alpha1"},
        {SDL_SCANCODE_8, "Alpha8"},      {SDL_SCANCODE_0, "Alpha0"},      {SDL_SCANCODE_F1, "F1"},
        {SDL_SCANCODE_F7, "F7"},         {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_LCTRL, "LeftControl"}, {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_KP_5, ""},
    };
    for (auto& [code, name] : cases) EXPECT_EQ(eng::keyName(code), name) << SDL_GetScancodeName(code);
}

TEST_F(SdlInputTest, KeysGoDownOnceAndUp) {
    feed(keyEvent(SDL_SCANCODE_E, true));
    EXPECT_TRUE(input.keyDown("E"));
    nextFrame();
    feed(keyEvent(SDL_SCANCODE_E, true, true));  // the key repeating
    // Has no repeat flag, so it can only be ignored because the key is already known to be held.
    feed(keyEvent(SDL_SCANCODE_E, true));        // or a stray second down
    EXPECT_FALSE(input.keyDown("E"));
    EXPECT_TRUE(input.key("E"));
    feed(keyEvent(SDL_SCANCODE_E, false));
    EXPECT_TRUE(input.keyUp("E"));
    EXPECT_FALSE(input.key("E"));
    feed(keyEvent(SDL_SCANCODE_E, false));  // an up with no down does nothing
    nextFrame();
    EXPECT_FALSE(input.keyUp("E"));

    // A tap between two frames is still one press.
    feed(keyEvent(SDL_SCANCODE_1, true));
    // The key is already up again when it is read, but the down edge stays until the frame ends.
    feed(keyEvent(SDL_SCANCODE_1, false));
    EXPECT_TRUE(input.keyDown("Alpha1"));
    // Space is the key and the jump button.
    feed(keyEvent(SDL_SCANCODE_SPACE, true));
    EXPECT_TRUE(input.keyDown("Space"));
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_FALSE(input.buttonDown("Interact"));  // E is read as the key, not doubled as a button
}

TEST_F(SdlInputTest, WasdAndArrowsHoldTheMoveAxes) {
    // The expected axes after each event. Held keys carry over from row to row, so the rows cannot
    // be reordered. Opposite keys cancel (W and S give 0), two keys for one direction still give
    // 1, and releasing one of a pair leaves the other in force: after Up is let go, W keeps
    // Vertical at 1.
    struct Step {
        SDL_Scancode code;
        bool down;
        float vertical, horizontal;
    } steps[] = {
        {SDL_SCANCODE_W, true, 1, 0},      {SDL_SCANCODE_S, true, 0, 0},     {SDL_SCANCODE_W, false, -1, 0},
        {SDL_SCANCODE_S, false, 0, 0},     {SDL_SCANCODE_UP, true, 1, 0},    {SDL_SCANCODE_W, true, 1, 0},
        {SDL_SCANCODE_UP, false, 1, 0},    {SDL_SCANCODE_A, true, 1, -1},    {SDL_SCANCODE_RIGHT, true, 1, 0},
        {SDL_SCANCODE_A, false, 1, 1},     {SDL_SCANCODE_W, false, 0, 1},    {SDL_SCANCODE_RIGHT, false, 0, 0},
    };
    for (const Step& s : steps) {
        feed(keyEvent(s.code, s.down));
        // The axes are read in the next frame, which shows that a held key lasts without further
        // events.
        nextFrame();
        EXPECT_EQ(input.axis("Vertical"), s.vertical) << SDL_GetScancodeName(s.code) << (s.down ? " down" : " up");
        EXPECT_EQ(input.axis("Horizontal"), s.horizontal) << SDL_GetScancodeName(s.code) << (s.down ? " down" : " up");
    }
}

TEST_F(SdlInputTest, UntouchedKeyboardLeavesOtherSourcesAxesAlone) {
    input.setAxis("Vertical", 0.5f);  // the script driver, or the on-screen stick
    // E moves nothing, so neither this event nor the two frame changes may write 0 over the value
    // set above.
    feed(keyEvent(SDL_SCANCODE_E, true));
    nextFrame();
    nextFrame();
    EXPECT_EQ(input.axis("Vertical"), 0.5f);
    feed(keyEvent(SDL_SCANCODE_W, true));
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

TEST_F(SdlInputTest, MouseMotionTurnsForOneFrame) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 200;
    m.motion.y = 150;
    m.motion.xrel = 10;
    m.motion.yrel = -20;  // the mouse pushed away: look up
    feed(m);
    feed(m);
    // Motion within a frame adds up: two events of 10 make 20 counts, and 20 gives 2.0, so a count
    // is worth 0.1. Vertically -40 becomes +4.0, since SDL's y grows downward while looking up is
    // positive.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 4.0f);
    EXPECT_EQ(input.axis("MouseNew X"), 0.0f);  // the phone scheme's look comes from the look pad
    // The pointer takes the event's absolute position, so feeding the same event twice does not
    // move it further.
    EXPECT_EQ(input.pointer, glm::vec2(200.0f, 150.0f));
    nextFrame();
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    m.motion.which = SDL_TOUCH_MOUSEID;  // a finger seen as a mouse: the kit handles it
    feed(m);
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    feed(keyEvent(SDL_SCANCODE_W, true));
    feed(keyEvent(SDL_SCANCODE_LSHIFT, true));
    feed(padButton(3, SDL_CONTROLLER_BUTTON_A, true));
    feed(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    nextFrame();
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(f);
    // Losing focus counts as a real release, with its up edge, and not just as a silent reset.
    EXPECT_TRUE(input.keyUp("LeftShift"));
    EXPECT_FALSE(input.key("W"));
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    // The next real press works as usual.
    nextFrame();
    // If W were still remembered as held, this would be taken for a stray second down and ignored.
    feed(keyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(input.keyDown("W"));
}

TEST_F(SdlInputTest, ControllerSticksFeedMoveAndLook) {
    feed(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    feed(padAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -1.0f));  // pushed forward
    // Both axes at full deflection make a vector of length 1.414, which is scaled back to 1: 1 /
    // 1.414 = 0.7071 each. Without that, diagonal movement would be faster. The vertical sign
    // flips because SDL reports forward as negative.
    EXPECT_NEAR(input.axis("Horizontal"), 0.7071f, 1e-3f);
    EXPECT_NEAR(input.axis("Vertical"), 0.7071f, 1e-3f);
    feed(padAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
    EXPECT_NEAR(input.axis("Horizontal"), 1.0f, 1e-3f);
    feed(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f));  // a resting stick's drift
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    // Keyboard and stick add up, within the axis range.
    feed(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    feed(keyEvent(SDL_SCANCODE_D, true));
    // Stick and key together make 2, clamped to 1. After A replaces D the sum is 1 - 1 = 0.
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    feed(keyEvent(SDL_SCANCODE_A, true));
    feed(keyEvent(SDL_SCANCODE_D, false));
    EXPECT_NEAR(input.axis("Horizontal"), 0.0f, 1e-4f);

    // The right stick looks in both schemes, per frame, softly near the centre.
    feed(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f));
    feed(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 0.0f));
    // The look has to come back in a new frame without a new event, because a stick held still
    // sends none.
    nextFrame();
    EXPECT_NEAR(input.axis("Mouse X"), eng::SdlInput::kStickLook, 1e-3f);
    EXPECT_NEAR(input.axis("MouseNew X"), eng::SdlInput::kStickLook, 1e-3f);
    feed(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 0.575f));  // half way past the dead zone
    // A half-way push giving a quarter of the speed means the response is squared. The numbers fit
    // a dead zone of 0.15: (0.575 - 0.15) / (1 - 0.15) = 0.5, and 0.5 * 0.5 = 0.25. The new
    // reading also replaces the stick's earlier share of this frame instead of adding to it.
    EXPECT_NEAR(input.axis("Mouse X"), eng::SdlInput::kStickLook * 0.25f, 0.02f);
    feed(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 0.0f));
    feed(padAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f));  // pulled back: look down
    EXPECT_NEAR(input.axis("Mouse Y"), -eng::SdlInput::kStickLook, 1e-3f);
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, ControllerButtonsPressTheLogicalButtons) {
    const std::pair<SDL_GameControllerButton, const char*> map[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},        {SDL_CONTROLLER_BUTTON_B, "Crouch"},
        {SDL_CONTROLLER_BUTTON_X, "Pickup"},      {SDL_CONTROLLER_BUTTON_Y, "Tools"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "AddInventory"}, {SDL_CONTROLLER_BUTTON_START, "Setting"},
    };
    for (auto& [b, name] : map) {
        feed(padButton(2, b, true));
        EXPECT_TRUE(input.buttonDown(name)) << name;
        // The frame change clears the down edge, so the next check sees the held state alone.
        nextFrame();
        EXPECT_TRUE(input.button(name)) << name;
        feed(padButton(2, b, false));
        EXPECT_TRUE(input.buttonUp(name)) << name;
        nextFrame();
    }
    // The right trigger interacts, with a gap between press and release so it does not chatter.
    struct T {
        float value;
        bool held;
    } pulls[] = {{0.3f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}};
    // The answer depends on the pull before it: 0.3 does not press from rest, yet 0.4 still holds
    // after 0.6, and 0.2 lets go.
    for (const T& t : pulls) {
        feed(padAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, t.value));
        EXPECT_EQ(input.button("Interact"), t.held) << t.value;
    }
    // Run: the left trigger or a stick click holds Left Shift, until both let go.
    feed(padAxis(2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f));
    feed(padButton(2, SDL_CONTROLLER_BUTTON_LEFTSTICK, true));
    // Left Shift now has up to three holders: trigger, stick click and keyboard. Each release
    // removes only its own hold, and the key goes up with the last of them.
    feed(padAxis(2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f));
    EXPECT_TRUE(input.key("LeftShift"));
    feed(keyEvent(SDL_SCANCODE_LSHIFT, true));  // and the keyboard's own shift too
    feed(padButton(2, SDL_CONTROLLER_BUTTON_LEFTSTICK, false));
    EXPECT_TRUE(input.key("LeftShift"));
    feed(keyEvent(SDL_SCANCODE_LSHIFT, false));
    EXPECT_FALSE(input.key("LeftShift"));
}

TEST_F(SdlInputTest, UnpluggedControllerLetsGo) {
    feed(padButton(4, SDL_CONTROLLER_BUTTON_A, true));
    feed(padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    feed(padAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -1.0f));
    feed(padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));  // a second pad stays
    nextFrame();
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id, the same number that the axis and button events
    // carry in which. That is how the pad's held state is found and dropped while pad 5 keeps its
    // stick.
    gone.cdevice.which = 4;
    feed(gone);
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_FALSE(input.button("Interact"));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_NEAR(input.axis("Horizontal"), 1.0f, 1e-3f);
    feed(gone);  // told twice
    EXPECT_NEAR(input.axis("Horizontal"), 1.0f, 1e-3f);
}

TEST(SdlCursor, FollowsTheGamesWish) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The hint above must come before this call, as SDL picks the video driver here. Where the
    // driver is not available the test is skipped, not failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("cursor", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    {
        // The inner block ends the adapter's life before the window and the video subsystem go
        // away.
        eng::Input input;
        eng::SdlInput sdl(input);
        input.cursorVisible = false;
        input.cursorLocked = true;
        sdl.applyCursor(w);
        // SDL_QUERY reads the cursor state without changing it.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        input.cursorVisible = true;
        input.cursorLocked = false;
        sdl.applyCursor(w);
        // A second call with the same wish must leave the cursor as it is, since the wish may stay
        // the same for many frames.
        sdl.applyCursor(w);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

}  // namespace
