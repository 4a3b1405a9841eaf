/*
 * Checks the UI widgets without drawing anything: rich text parsing, clicks, sliders, toggles,
 * text input, group alpha and layout. Tests build small object trees in a scene and then act on
 * the components as game code, a player or the inspector would. Inspector edits go through
 * findField and parseField, and must obey the same limits and reach the same listeners as direct
 * calls. Some tests first flush created objects or step the scene, because grouping and the
 * freeing of destroyed objects take effect there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::TextRun;

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const glm::vec4 base(1.0f);
    auto runs = eng::parseRichText("Kondisi: <#8DCB37>kotor</color> ok", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Kondisi: ");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].text, "kotor");
    // Each pair of hex digits is one channel over 255: 8D is 141, so red is about 0.553.
    EXPECT_NEAR(runs[1].color.r, 0x8D / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[1].color.g, 0xCB / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[1].color.b, 0x37 / 255.0f, 1e-6f);
    // Six digits carry no alpha, so the colour is fully opaque.
    EXPECT_EQ(runs[1].color.a, 1.0f);
    EXPECT_EQ(runs[2].text, " ok");
    EXPECT_EQ(runs[2].color, base);

    // An unclosed tag colours the rest; the "-" of a negative balance goes with it.
    runs = eng::parseRichText("<#FE0000>-1,000 Rz", base);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "-1,000 Rz");
    EXPECT_NEAR(runs[0].color.r, 0xFE / 255.0f, 1e-6f);
    EXPECT_EQ(runs[0].color.g, 0.0f);

    // Nested colours, the long form, bold, and tags that are not ours stay as text.
    runs = eng::parseRichText("<color=#0000FF>a<#00FF00>b</color>c</color><b>d</b><i>e</i><#12>f", base);
    // The five runs are a, b, c, d, and the rest as one piece.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(runs[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(runs[2].text, "c");
    // A closing tag goes back one level, not to the base colour: after the green b, the blue of
    // the outer tag holds again.
    EXPECT_EQ(runs[2].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_TRUE(runs[3].bold);
    // Unknown tags and a colour with too few digits are kept letter for letter and do not split
    // the run.
    EXPECT_EQ(runs[4].text, "<i>e</i><#12>f");
    EXPECT_FALSE(runs[4].bold);

    EXPECT_EQ(eng::stripRichText("<#00B400>1,234 Rz</color> <b>!</b>"), "1,234 Rz !");
    // A lone angle bracket is ordinary text and must survive stripping.
    EXPECT_EQ(eng::stripRichText("a < b > c"), "a < b > c");
    EXPECT_EQ(eng::stripRichText("tail <"), "tail <");
}

TEST(RichText, HexColours) {
    glm::vec4 c;
    EXPECT_TRUE(eng::parseHexColor("#FF000080", c));
    EXPECT_EQ(c.r, 1.0f);
    // The last pair is the alpha: 80 in hex is 128, about 0.502.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    // The hash may be left out, and lower-case digits count too.
    EXPECT_TRUE(eng::parseHexColor("00ff00", c));
    EXPECT_EQ(c, glm::vec4(0, 1, 0, 1));
    // Only six or eight hex digits will do; these have none, five, seven or ten, or letters beyond
    // F.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "#FF0000FF00"}) EXPECT_FALSE(eng::parseHexColor(bad, c)) << bad;
}

class Widgets : public ::testing::Test {
protected:
    // The scene holds the object and this only lends a reference, which goes bad once the object
    // is destroyed and a step has freed it.
    eng::SceneObject& ui(const char* name, eng::SceneObject* parent = nullptr) { return scene.create(name, parent); }
    eng::Scene scene;
};

TEST_F(Widgets, ImageFillClamps) {
    auto& img = ui("Bar").add<eng::Image>();
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {1.0f, 1.0f}}) {
        img.setFill(in);
        EXPECT_EQ(img.fillAmount, out) << in;
    }
    auto field = eng::findField(img, "fillAmount");
    ASSERT_TRUE(field);
    // Writing the field by name must go through the same clamp as setFill: 3 comes out as 1.
    EXPECT_TRUE(eng::parseField(*field, "3", nullptr));
    EXPECT_EQ(img.fillAmount, 1.0f);
}

TEST_F(Widgets, ButtonClickRefusedWhenHiddenOrNotInteractable) {
    auto& panel = ui("Panel");
    auto& group = panel.add<eng::CanvasGroup>();
    auto& btnObj = ui("Beli", &panel);
    auto& btn = btnObj.add<eng::Button>();
    int clicks = 0;
    btn.onClick.add([&] { ++clicks; });
    scene.flushCreated();

    EXPECT_TRUE(btn.click());
    btn.interactable = false;
    EXPECT_FALSE(btn.click());
    btn.interactable = true;
    // Only the parent is hidden. The button's own flags are unchanged, so the refusal has to come
    // from looking up the tree.
    panel.setActive(false);
    EXPECT_FALSE(btn.click());
    panel.setActive(true);
    btn.setEnabled(false);
    EXPECT_FALSE(btn.click());
    btn.setEnabled(true);
    // The group sits on the parent and still rules the button below it.
    group.interactable = false;
    EXPECT_FALSE(btn.click());
    group.blocksRaycasts = false;
    // Put back to true so that blocksRaycasts is the one thing left that can refuse the click.
    group.interactable = true;
    EXPECT_FALSE(btn.click());
    group.blocksRaycasts = true;
    group.setEnabled(false);  // a switched-off group blocks nothing
    EXPECT_TRUE(btn.click());
    // Just the first and the last click got through; a refused click must not reach the listeners.
    EXPECT_EQ(clicks, 2);

    // The inspector's click says when it was ignored.
    auto op = eng::findOp(btn, "click");
    ASSERT_TRUE(op);
    btn.interactable = false;
    // The op answers in words, so a refused click can be told from one that worked.
    EXPECT_EQ(op->fn(eng::Args{}), "ignored");
    EXPECT_EQ(clicks, 2);
}

// Touches its own memory when it hears anything: heard after it is freed, ASan reports it.
class Listener final : public eng::Component {
    ENG_COMPONENT(Listener)
public:
    // One element from the start, as hear() writes to slot 0 without checking.
    std::vector<int> heard = std::vector<int>(1);
    void hear() { ++heard[0]; }
};

TEST_F(Widgets, AListenerGoesWithTheComponentItBelongsTo) {
    auto& btn = ui("Beli").add<eng::Button>();
    auto& slider = ui("Volume").add<eng::Slider>();
    auto& listener = ui("Toko").add<Listener>();
    auto& other = ui("Gudang").add<Listener>();
    int plain = 0;
    btn.onClick.add([&] { ++plain; });
    // The first argument names the owner. The lambda holds a bare reference to it, so the entry
    // has to go when the owner does.
    btn.onClick.add(listener, [&listener] { listener.hear(); });
    btn.onClick.add(other, [&other] { other.hear(); });
    slider.onValueChanged.add(listener, [&listener](float) { listener.hear(); });
    scene.step();
    EXPECT_TRUE(btn.click());
    slider.setValue(0.5f);
    // One from the button and one from the slider.
    EXPECT_EQ(listener.heard[0], 2);
    EXPECT_EQ(other.heard[0], 1);

    // The reference named listener is dead after the next step, so the checks below look only at
    // plain, other and the list sizes.
    scene.destroy(listener.object());
    scene.step();  // freed here
    EXPECT_TRUE(btn.click());
    slider.setValue(0.7f);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(other.heard[0], 2);
    // Three were added. The one with no owner and the one whose owner still lives remain.
    EXPECT_EQ(btn.onClick.size(), 2u);  // the dead one's entry is dropped
    EXPECT_EQ(slider.onValueChanged.size(), 0u);
}

TEST_F(Widgets, SliderClampsToItsRangeAndTellsRealChanges) {
    auto& s = ui("Musik").add<eng::Slider>();
    std::vector<float> heard;
    s.onValueChanged.add([&](float v) { heard.push_back(v); });
    s.setRange(0.0f, 1.0f);
    s.setValue(0.5f);
    s.setValue(0.5f);  // no change, no call
    s.setValue(2.0f);
    s.setValue(-3.0f);
    // Clamping comes before listeners are told, so they hear 1 and 0 for the requested 2 and -3.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    s.setValueWithoutNotify(0.25f);
    EXPECT_EQ(s.value(), 0.25f);
    EXPECT_EQ(heard.size(), 3u);
    // A narrower range pulls the value in, and says so.
    s.setRange(0.5f, 2.0f);
    // The silent 0.25 lies below the new minimum, so it moves up to 0.5, and this time the
    // listeners are told.
    EXPECT_EQ(s.value(), 0.5f);
    EXPECT_EQ(heard.back(), 0.5f);
    // Normalized is the position within the range: (0.5 - 0.5) / (2 - 0.5) = 0.
    EXPECT_NEAR(s.normalized(), 0.0f, 1e-6f);
    s.setRange(3.0f, 1.0f);  // given backwards
    EXPECT_EQ(s.minValue(), 1.0f);
    EXPECT_EQ(s.maxValue(), 3.0f);
    s.wholeNumbers = true;
    s.setValue(2.4f);
    // Whole numbers round what is set, so 2.4 becomes 2.
    EXPECT_EQ(s.value(), 2.0f);
    // Through the inspector too.
    auto field = eng::findField(s, "value");
    ASSERT_TRUE(field);
    EXPECT_TRUE(eng::parseField(*field, "99", nullptr));
    // Held to the maximum, which is 3 since the backwards range was sorted into 1 to 3.
    EXPECT_EQ(s.value(), 3.0f);
    // One end set past the other pushes it along rather than swapping them.
    EXPECT_TRUE(eng::parseField(*eng::findField(s, "minValue"), "5", nullptr));
    // The range was 1 to 3. A minimum of 5 takes the maximum up to 5 with it.
    EXPECT_EQ(s.minValue(), 5.0f);
    EXPECT_EQ(s.maxValue(), 5.0f);
    EXPECT_TRUE(eng::parseField(*eng::findField(s, "maxValue"), "-1", nullptr));
    EXPECT_EQ(s.minValue(), -1.0f);
    // The maximum goes to -1 and pulls the minimum down from 5, and the value can only follow.
    EXPECT_EQ(s.value(), -1.0f);
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto& groupObj = ui("Kualitas");
    auto& group = groupObj.add<eng::ToggleGroup>();
    std::vector<eng::Toggle*> t;
    std::vector<std::string> heard;
    for (const char* n : {"Rendah", "Sedang", "Tinggi"}) {
        auto& tog = ui(n, &groupObj).add<eng::Toggle>();
        // The group is set before the objects are flushed, which is when the rule of one on is
        // first applied to them.
        tog.group = &group;
        // n is copied into the listener because the loop variable changes each round while the
        // listener lives on.
        tog.onValueChanged.add([&heard, n](bool on) { heard.push_back(std::string(n) + (on ? "+" : "-")); });
        t.push_back(&tog);
    }
    t[0]->setIsOnWithoutNotify(true);
    t[2]->setIsOnWithoutNotify(true);  // two on in the scene data: the first created wins
    scene.flushCreated();
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_FALSE(t[2]->isOn());
    // Settling the group may have called listeners; only what the click causes is of interest from
    // here on.
    heard.clear();

    EXPECT_TRUE(t[1]->click());
    // The old choice is told it is off before the new one is told it is on.
    EXPECT_EQ(heard, (std::vector<std::string>{"Rendah-", "Sedang+"}));
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    // Clicking the one that is on, or switching it off in code, keeps it on.
    t[1]->click();
    // With no other toggle taking over, switching off would leave the group with none on, so it is
    // refused.
    t[1]->setIsOn(false);
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(group.members().size(), 3u);
    int on = 0;
    for (auto* x : t) on += x->isOn();
    EXPECT_EQ(on, 1);

    // This flag lifts the rule, and the same call that was refused above now works.
    group.allowSwitchOff = true;
    t[1]->setIsOn(false);
    EXPECT_FALSE(t[1]->isOn());

    // Outside a group a toggle just flips.
    auto& lone = ui("PostProcess").add<eng::Toggle>();
    // A toggle made after the first flush needs one of its own before it is clicked.
    scene.flushCreated();
    lone.click();
    EXPECT_TRUE(lone.isOn());
    lone.click();
    EXPECT_FALSE(lone.isOn());
    lone.interactable = false;
    EXPECT_FALSE(lone.click());
}

TEST_F(Widgets, TextInputChangeListenersFireWhenCodeSetsTheText) {
    auto& in = ui("NamaToko").add<eng::TextInput>();
    std::vector<std::string> heard;
    in.onValueChanged.add([&](const std::string& s) { heard.push_back(s); });
    in.setText("TOKO");
    in.setText("TOKO");  // unchanged: no call
    EXPECT_EQ(heard, std::vector<std::string>{"TOKO"});

    auto field = eng::findField(in, "text");
    ASSERT_TRUE(field);
    // The inspector's edit must reach listeners just as setText does.
    EXPECT_TRUE(eng::parseField(*field, "LAPAK", nullptr));
    EXPECT_EQ(heard.back(), "LAPAK");

    // Typing at the caret, the character limit counted in letters, backspace by letter.
    in.setText("");
    in.characterLimit = 4;
    in.caret = 0;
    in.typeText("ab");
    in.typeText("\xC3\xA9");  // one two-byte letter
    in.typeText("cdef");
    // Four letters fit, so of "cdef" only the c gets in. The literal is in two parts because a hex
    // escape would otherwise swallow the c as another digit.
    EXPECT_EQ(in.text(), "ab\xC3\xA9" "c");
    // The caret counts bytes, not letters: 5 here for four letters.
    EXPECT_EQ(in.caret, static_cast<int>(in.text().size()));
    in.backspace();
    in.backspace();
    // The first backspace takes the c, the second both bytes of the accented letter.
    EXPECT_EQ(in.text(), "ab");
    in.caret = 1;
    // The caret stands between a and b, so X goes in there and the caret moves on past it to 2.
    in.typeText("X");
    EXPECT_EQ(in.text(), "aXb");
    EXPECT_EQ(in.caret, 2);
    in.setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // The limit holds for text set by code too: five letters are cut to four, on a letter
    // boundary.
    EXPECT_EQ(in.text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");

    std::string ended;
    in.onEndEdit.add([&](const std::string& s) { ended = s; });
    in.submit();
    EXPECT_EQ(ended, in.text());

    // The player cannot type into a locked field; code still can.
    in.interactable = false;
    // Remembered so that the typing and the backspace on the locked field can be shown to reach no
    // listener.
    const std::size_t before = heard.size();
    in.typeText("z");
    in.backspace();
    EXPECT_EQ(heard.size(), before);
    in.setText("ok");
    EXPECT_EQ(heard.back(), "ok");
}

TEST_F(Widgets, FadingGroupAlphaMultipliesDownTheTree) {
    auto& root = ui("Canvas");
    root.add<eng::Canvas>();
    auto& panel = ui("Panel", &root);
    auto& outer = panel.add<eng::CanvasGroup>();
    auto& inner = ui("Inner", &panel);
    auto& innerGroup = inner.add<eng::CanvasGroup>();
    auto& leaf = ui("Leaf", &inner);
    outer.alpha = 0.5f;
    innerGroup.alpha = 0.4f;
    // The leaf has no group of its own; it gets both groups above it, 0.5 × 0.4 = 0.2.
    EXPECT_FLOAT_EQ(eng::effectiveAlpha(leaf), 0.2f);
    // An object's own group counts for it as well, not just those above.
    EXPECT_FLOAT_EQ(eng::effectiveAlpha(inner), 0.2f);
    EXPECT_FLOAT_EQ(eng::effectiveAlpha(panel), 0.5f);
    EXPECT_FLOAT_EQ(eng::effectiveAlpha(root), 1.0f);
    innerGroup.setEnabled(false);
    // A disabled group is left out of the product, so only the outer 0.5 remains.
    EXPECT_FLOAT_EQ(eng::effectiveAlpha(leaf), 0.5f);
}

TEST_F(Widgets, RectTransformLaysOutInsideItsParent) {
    auto& root = ui("Canvas");
    root.add<eng::Canvas>().size = {1280, 720};
    auto& panel = ui("Panel", &root);
    auto& pr = panel.add<eng::RectTransform>();
    // A margin of 10 on all sides makes the panel run from 10 to 1270 across and from 10 to 710
    // down.
    pr.stretch(10);
    auto& btn = ui("Button", &panel);
    auto& br = btn.add<eng::RectTransform>();
    // Anchored at the panel's far corner, (1270, 710). The offset places the button's centre at
    // (1220, 690), and its size of 100 by 40 then puts its near corner at (1170, 670).
    br.place({1, 1}, {-50, -20}, {100, 40});
    const eng::UiRect p = pr.worldRect();
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.w, 1260);
    const eng::UiRect b = br.worldRect();
    EXPECT_FLOAT_EQ(b.x, 1270 - 100);
    EXPECT_FLOAT_EQ(b.y, 710 - 40);
    // A panel scaled about its centre carries its children with it.
    panel.transform.localScale = glm::vec3(0.5f);
    const eng::UiRect s = br.worldRect();
    EXPECT_FLOAT_EQ(s.w, 50);
    // The panel's centre is at 640. The button's edge at 1170 is 530 away from it, and half of
    // that gives 905.
    EXPECT_FLOAT_EQ(s.x, 640 + (1170 - 640) * 0.5f);
    EXPECT_TRUE(s.contains({s.x + 1, s.y + 1}));
    // The right edge itself is already outside.
    EXPECT_FALSE(s.contains({s.x + s.w, s.y}));
}

}  // namespace
