/*
 * Plays a parsed script against a scene, frame by frame. check() first tests the commands against
 * the scene as it stands, letting pass what may only appear later. beforeFrame() then finishes key
 * presses, moves a running drag on, and executes commands until one owes frames, starts a drag or
 * asks for a drawing. The do... methods resolve their paths afresh, since the scene may have
 * changed since the check. What goes wrong is reported through error() or failure(), which both
 * end in finish().
 */
#include "engine/script/ScriptDriver.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/script/ScriptCompare.h"
#include "engine/script/ScriptWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Widgets.h"

namespace eng::script {

namespace {

// Whether `text` can be written into the field, found by writing it into a scratch copy.
bool valueFits(const Field& f, const std::string& text, std::string& why) {
    // The field holds either a pointer to the value or a pair of get and set. The live value stays
    // untouched whichever it is, so the check can run long before the line does.
    return std::visit(
        [&](const auto& p) -> bool {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_pointer_v<P>) {
                using T = std::remove_pointer_t<P>;
                if constexpr (std::is_abstract_v<T>) {
                    // References: "none" or the path of a scene thing (found when the line runs);
                    // lists of them not at all.
                    if constexpr (std::is_same_v<T, RefBase>) {
                        // This tests the spelling of the path, not whether anything is there;
                        // doSet() looks that up when the line runs.
                        PathSpec target;
                        std::string bad;
                        if (text == "none" || parsePath(text, target, bad)) return true;
                        why = "a reference takes none or the path of a scene thing";
                    } else {
                        why = "this field cannot be set from a script";
                    }
                    return false;
                } else {
                    // Starting from a copy of the present value gives parseField() an object of
                    // the right type to write into.
                    T scratch = *p;
                    return parseField(Field{f.name, FieldPtr(&scratch)}, text, &why);
                }
            } else {
                if (!p.set) {
                    why = "read-only";
                    return false;
                }
                // A property has no storage to copy, so a fresh value of the getter's type stands
                // in; decltype does not call the getter.
                std::decay_t<decltype(p.get())> scratch{};
                return parseField(Field{f.name, FieldPtr(&scratch)}, text, &why);
            }
        },
        f.ptr);
}

const char* argKind(char letter) {
    switch (letter) {
        case 'f': return "number";
        case 'i': return "whole number";
        case 'b': return "true or false";
        default: return "text";
    }
}

// Spells out the signature letters for messages: "fs" becomes "(number, text)".
std::string signatureText(const Op& op) {
    std::string s = "(";
    for (const char* l = op.signature; *l; ++l) s += std::string(l == op.signature ? "" : ", ") + argKind(*l);
    return s + ")";
}

// The operation's arguments from the call line, checked against its signature. A text
// argument in the last place takes the rest of the line.
bool buildArgs(const Op& op, const Command& c, std::vector<std::string>& args, std::string& why) {
    const std::string sig = op.signature;
    const std::string usage = std::string(op.name) + " takes " + signatureText(op);
    args.clear();
    for (std::size_t k = 0; k < sig.size(); ++k) {
        if (k >= c.words.size()) {
            why = "missing argument " + std::to_string(k + 1) + ": " + usage;
            return false;
        }
        // A final text argument keeps its spaces: for the signature "is" and the words 3 hello
        // there, the arguments are "3" and "hello there".
        const bool restOfLine = sig[k] == 's' && k + 1 == sig.size();
        const std::string& a = restOfLine ? c.rests[k] : c.words[k];
        double d = 0;
        bool ok = true;
        if (sig[k] == 'f') ok = parseNumber(a, d);
        else if (sig[k] == 'i') ok = parseNumber(a, d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0;
        else if (sig[k] == 'b') ok = a == "true" || a == "false" || a == "1" || a == "0";
        if (!ok) {
            why = "argument " + std::to_string(k + 1) + " is not a " + argKind(sig[k]) + ": " + a + " (" + usage + ")";
            return false;
        }
        args.push_back(a);
        // Returning here skips the count below, which would otherwise take the further words of
        // the text for extra arguments.
        if (restOfLine) return true;
    }
    if (c.words.size() > sig.size()) {
        why = "too many arguments: " + usage;
        return false;
    }
    return true;
}

// What a click or type acts on: the thing named, or what a last reference field points at.
Inspectable* endThing(const Target& t) { return t.field ? followField(*t.field) : t.thing; }

// Finds the widget whichever way the path names it: the widget itself, its scene object, or
// another component on that object. A null thing gives null, since dynamic_cast passes null
// through.
template <class W>
W* widgetOn(Inspectable* t) {
    if (auto* w = dynamic_cast<W*>(t)) return w;
    SceneObject* o = dynamic_cast<SceneObject*>(t);
    if (!o)
        if (auto* c = dynamic_cast<Component*>(t)) o = &c->object();
    return o ? o->get<W>() : nullptr;
}

// Why a player could not use the widget now (empty when it can be used).
template <class W>
std::string refusal(const W& w) {
    // The first reason that applies is the one reported. Each is worded to follow "the button" or
    // "the text input" in the message.
    if (!w.object().activeInHierarchy() || !w.enabled()) return "is hidden";
    if (!w.interactable) return "is not interactable";
    if (!reachable(w.object())) return "is not interactable (a group above it blocks the pointer)";
    return {};
}

// The scene object a path names: the object itself, a component's object, or what a last
// reference field points at; nullptr with the reason otherwise.
SceneObject* objectNamed(const Target& t, const std::string& path, std::string& why) {
    // Of the fields, only a reference leads on to an object; a number or text is turned away
    // before endThing() would try to follow it.
    if (t.field && !std::holds_alternative<RefBase*>(t.field->ptr)) {
        why = "names a field, not an object";
        return nullptr;
    }
    Inspectable* e = endThing(t);
    if (!e) {
        why = path + " is none";
        return nullptr;
    }
    if (auto* o = dynamic_cast<SceneObject*>(e)) return o;
    if (auto* c = dynamic_cast<Component*>(e)) return &c->object();
    why = "names a field, not an object";
    return nullptr;
}

// Walks up the parents, so it holds for the root itself and for whatever lies below it at any
// depth. goto and aim use it to refuse the player's own parts as a target.
bool isPartOf(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// Dragged this far (canvas units) a press becomes a drag, as under the window's pointer.
constexpr float kDragThreshold = 6.0f;

// Quotes make an empty value or a space at either end visible in a message. The empty test must
// come first, because front() and back() need at least one character.
std::string shown(const std::string& v) {
    if (v.empty() || v.front() == ' ' || v.back() == ' ') return "\"" + v + "\"";
    return v;
}

// Why a picture could not be written to `file` (empty when it can). Opening for appending
// leaves a file that is there as it was; one made by the test is removed again.
std::string cannotWrite(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error_code the filesystem calls answer false on trouble instead of throwing.
    std::error_code ec;
    const fs::path p(file);
    if (fs::is_directory(p, ec)) return "it is a folder";
    // A bare file name has no parent path, so the current folder is the one to test.
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
    // Must be asked before the probe opens the file, since opening creates it and the answer
    // decides whether it is removed again.
    const bool existed = fs::exists(p, ec);
    // Cleared so that an error left by some earlier call is not given as the reason; if the stream
    // sets none, the general text is used.
    errno = 0;
    std::ofstream probe(p, std::ios::binary | std::ios::app);
    if (!probe) return errno ? std::strerror(errno) : "it cannot be written";
    // Closed before the removal, because some platforms refuse to delete a file that is open.
    probe.close();
    if (!existed) fs::remove(p, ec);
    return {};
}

// The kinds whose path checkCommand() resolves ahead of the run. A new command with a path has to
// be listed here, or its mistakes surface only when its line runs.
bool usesPath(CommandKind k) {
    switch (k) {
        case CommandKind::Click:
        case CommandKind::Type:
        case CommandKind::Drag:
        case CommandKind::Goto:
        case CommandKind::Aim:
        case CommandKind::Set:
        case CommandKind::Get:
        case CommandKind::Expect:
        case CommandKind::Call: return true;
        default: return false;
    }
}

}  // namespace

// The streams are kept by reference and must outlive the driver: out takes the values read and the
// closing line, err the messages with their file and line.
ScriptDriver::ScriptDriver(Scene& scene, Script script, std::ostream& out, std::ostream& err)
    : scene_(scene), script_(std::move(script)), out_(out), err_(err) {}

// Ends the run with an exit code. With goOn_ set, an error or failure is only counted and the
// script carries on, so callers must not assume that finished_ is set afterwards.
void ScriptDriver::finish(int code) {
    if (goOn_ && code != kOk) {
        ++failures_;
        return;
    }
    finished_ = true;
    exitCode_ = code;
    if (code == kOk) out_ << "script ok\n";
    out_.flush();
}

// For a command that does not fit the scene, such as an unknown path or a value of the wrong kind.
// It returns normally, so the caller has to leave the command itself.
void ScriptDriver::error(const Command& c, const std::string& message) {
    err_ << errorLine(script_.file, c.line, message) << "\n";
    err_.flush();
    finish(kError);
}

// For a command that makes sense but that the game did not bear out: a covered button, an unmet
// expectation, a save that did not work. It differs from error() in the exit code.
void ScriptDriver::failure(const Command& c, const std::string& message) {
    err_ << errorLine(script_.file, c.line, message) << "\n";
    err_.flush();
    finish(kFailed);
}

// Stops at the first command that does not fit, which checkCommand() has already reported.
bool ScriptDriver::check() {
    for (const Command& c : script_.commands)
        if (!checkCommand(c)) return false;
    return true;
}

bool ScriptDriver::checkCommand(const Command& c) {
    if (c.kind == CommandKind::Screenshot) {
        // The comma operator reports the error and then yields false, which lets a refusal fit in
        // one return.
        if (!screenshots_) return error(c, "screenshot needs the window (run without --headless)"), false;
        if (auto why = cannotWrite(c.value); !why.empty()) return error(c, "screenshot " + c.value + ": " + why), false;
    }
    if ((c.kind == CommandKind::Save && !save_) || (c.kind == CommandKind::Load && !load_))
        return error(c, std::string(c.kind == CommandKind::Save ? "save" : "load") + " needs a game with a save folder"), false;
    if (c.kind == CommandKind::Bench && !bench_) return error(c, "bench needs the window (run without --headless)"), false;
    if (!usesPath(c.kind)) return true;
    const std::string& p = c.path.text;
    if (c.kind == CommandKind::Call) {
        OpResolution r = resolveOp(scene_, c.path, true);
        // Only a path known to be wrong is refused. An owner that is merely not there yet passes,
        // and doCall() looks again.
        if (r.owner.status == Resolution::Wrong) return error(c, "unknown path " + p + " (" + r.owner.why + ")"), false;
        std::vector<std::string> args;
        std::string why;
        // The operation may still be unknown when its owner is not there; then its arguments are
        // left to doCall() as well.
        if (r.op && !buildArgs(*r.op, c, args, why)) return error(c, "call " + p + ": " + why), false;
        return true;
    }
    if (c.kind == CommandKind::Drag && c.onto) {
        Resolution to = resolvePath(scene_, c.toPath, true);
        if (to.status == Resolution::Wrong) return error(c, "unknown path " + c.toPath.text + " (" + to.why + ")"), false;
    }
    Resolution r = resolvePath(scene_, c.path, true);
    if (r.status == Resolution::Wrong) return error(c, "unknown path " + p + " (" + r.why + ")"), false;
    // Neither found nor wrong means the thing may appear later in the run, so there is nothing
    // further to test now.
    if (r.status != Resolution::Found) return true;
    const Target& t = r.target;
    std::string why;
    switch (c.kind) {
        case CommandKind::Set:
            if (!t.field) return error(c, "set " + p + ": names an object, not a field"), false;
            if (!valueFits(*t.field, c.value, why)) return error(c, "set " + p + " " + c.value + ": " + why), false;
            break;
        case CommandKind::Click:
            if (t.field && !std::holds_alternative<RefBase*>(t.field->ptr)) return error(c, "click " + p + ": not a button"), false;
            // A reference that is none at this point gives no thing and passes, as it may be
            // filled by the time the line runs.
            if (Inspectable* e = endThing(t); e && !widgetOn<Button>(e) && !widgetOn<Toggle>(e))
                return error(c, "click " + p + ": not a button"), false;
            break;
        case CommandKind::Type:
            if (t.field && !std::holds_alternative<RefBase*>(t.field->ptr)) return error(c, "type " + p + ": not a text input"), false;
            if (Inspectable* e = endThing(t); e && !widgetOn<TextInput>(e)) return error(c, "type " + p + ": not a text input"), false;
            break;
        case CommandKind::Drag:
        case CommandKind::Goto:
        case CommandKind::Aim: {
            const char* verb = c.kind == CommandKind::Drag ? "drag " : c.kind == CommandKind::Goto ? "goto " : "aim ";
            if (t.field && !std::holds_alternative<RefBase*>(t.field->ptr))
                return error(c, verb + p + ": names a field, not an object"), false;
            if (Inspectable* e = endThing(t); c.kind == CommandKind::Drag && e && !widgetOn<PointerEvents>(e))
                return error(c, "drag " + p + ": not draggable (no PointerEvents)"), false;
            break;
        }
        default: break;
    }
    return true;
}

// Returns whether another frame is to be run; false means the script is over. Keys are let go and
// a drag is moved before any new command, so that commands start from the state the last frame
// left.
bool ScriptDriver::beforeFrame() {
    if (finished_) return false;
    releasePressedKeys();
    // While the drag has steps left it takes the whole turn. On the finger's release stepDrag()
    // returns false, and the next commands follow in the same call.
    if (drag_.active && stepDrag()) return true;
    while (framesOwed_ == 0) {
        if (next_ >= script_.commands.size()) {
            finish(kOk);
            return false;
        }
        // The position moves on before the command runs, so a command that fails while goOn_ is
        // set is not repeated.
        const Command& c = script_.commands[next_++];
        line_ = c.line;
        execute(c);
        if (finished_) return false;
        if (drag_.active) return true;  // the frame the element is held down in
        if (drawRequest_) return true;  // the frames owed start after the window has drawn
    }
    // The frame about to run is one of those owed. With 3 frames, this call and the next two
    // return here, leaving 2, 1 and 0, and the fourth call reads on in the script.
    --framesOwed_;
    return true;
}

// Runs extra lines at once, outside the script's own sequence and without touching its position.
// Commands that wait, measure or quit are passed over, as no frames run between these lines.
bool ScriptDriver::runNow(const std::string& lines) {
    Script more;
    ScriptError e;
    if (!parseScript(lines, script_.file, more, e)) {
        err_ << errorLine(script_.file, e.line, e.message) << "\n";
        return false;
    }
    bool ok = true;
    for (const Command& c : more.commands) {
        if (c.kind == CommandKind::Wait || c.kind == CommandKind::Frames || c.kind == CommandKind::Bench || c.kind == CommandKind::Quit)
            continue;
        if (checkCommand(c)) execute(c);
        // The stop is noted in the result and then undone, so the remaining lines still run and
        // the driver can be used again.
        if (finished_) {
            ok = false;
            finished_ = false;
            exitCode_ = kOk;
        }
    }
    return ok;
}

// Keeps key presses and a drag going in a frame where no script command is to run. The result says
// whether the drag took a step and still has its release to come.
bool ScriptDriver::idleFrame() {
    releasePressedKeys();
    return drag_.active && stepDrag();
}

void ScriptDriver::execute(const Command& c) {
    // The observer hears of a command before its effect, and so also of one that then fails.
    if (observer_) observer_(c);
    Input& in = scene_.input();
    switch (c.kind) {
        case CommandKind::Seed:
            scene_.random().setSeed(c.seed);
            // The cosmetic generator gets a neighbouring seed so that the two do not run on the
            // same one: seed 7 gives 7 and 8.
            scene_.cosmeticRandom().setSeed(c.seed + 1);
            break;
        case CommandKind::Wait:
        // Nothing waits here; beforeFrame() pays the frames off one per call.
        case CommandKind::Frames: framesOwed_ = c.frames; break;
        case CommandKind::Key: doKey(c); break;
        case CommandKind::Axis: in.setAxis(c.name, static_cast<float>(c.number)); break;
        case CommandKind::Button: in.pressButton(c.name); break;
        case CommandKind::Click: doClick(c); break;
        case CommandKind::Type: doType(c); break;
        case CommandKind::Drag: doDrag(c); break;
        case CommandKind::Goto: doGoto(c); break;
        case CommandKind::Aim: doAim(c); break;
        case CommandKind::Set: doSet(c); break;
        case CommandKind::Get: doGet(c); break;
        case CommandKind::Expect: doExpect(c); break;
        case CommandKind::Call: doCall(c); break;
        case CommandKind::Screenshot: doScreenshot(c); break;
        case CommandKind::Bench:
            framesOwed_ = c.frames;
            if (bench_) {
                bench_(c.frames, c.line);
                drawRequest_ = true;
            }
            break;
        case CommandKind::Save:
        case CommandKind::Load: {
            std::string why;
            const bool saving = c.kind == CommandKind::Save;
            if (!saving) drag_ = Drag{};  // what it held goes with the old scene
            if (!(saving ? save_ : load_)(why)) failure(c, std::string(saving ? "save" : "load") + " failed: " + why);
            break;
        }
        case CommandKind::Quit: finish(kOk); break;
    }
}

// Repeats the tests of checkCommand(), since an object that was not there during the check passed
// it unseen.
void ScriptDriver::doSet(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    if (!r.target.field) return error(c, "set " + c.path.text + ": names an object, not a field");
    std::string why;
    // A reference to a thing is tied here by looking the thing up now; "none" goes on to
    // parseField() below like a plain value.
    if (auto* ref = std::get_if<RefBase*>(&r.target.field->ptr); ref && c.value != "none") {
        // The save kit's way of tying things together, for tests that stand in for a load.
        PathSpec source;
        if (!parsePath(c.value, source, why)) return error(c, "set " + c.path.text + " " + c.value + ": " + why);
        Resolution v = resolvePath(scene_, source);
        Inspectable* thing = v.status == Resolution::Found ? endThing(v.target) : nullptr;
        if (!thing) return error(c, "set " + c.path.text + ": " + c.value + " is not there");
        // assign() turns down a thing the reference cannot hold, which makes this a mistake in the
        // script.
        if (!(*ref)->assign(thing)) return error(c, "set " + c.path.text + ": " + c.value + " is not what it refers to");
        return;
    }
    // The trial on a scratch copy comes first, so a value that does not parse is refused before
    // the live field is written.
    if (!valueFits(*r.target.field, c.value, why) || !parseField(*r.target.field, c.value, &why))
        return error(c, "set " + c.path.text + " " + c.value + ": " + why);
}

void ScriptDriver::doGet(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    std::string value = "none";  // an object or component that is not there reads as none
    if (r.status == Resolution::Found) value = targetText(r.target);
    else if (r.status == Resolution::Wrong || !c.path.steps.empty())
        return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    out_ << c.path.text << " = " << value << "\n";
    out_.flush();
}

// Reads the value as doGet() does, so an object that has gone can be tested by expecting none. A
// bad path is an error, while a value that does not compare is a failure.
void ScriptDriver::doExpect(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    std::string found = "none";
    if (r.status == Resolution::Found) found = targetText(r.target);
    else if (r.status == Resolution::Wrong || !c.path.steps.empty())
        return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    if (!compareValues(found, c.op, c.value))
        failure(c, "expected " + c.path.text + " " + opText(c.op) + " " + shown(c.value) + ", found " + shown(found));
}

void ScriptDriver::doCall(const Command& c) {
    OpResolution r = resolveOp(scene_, c.path);
    if (r.owner.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.owner.why + ")");
    std::vector<std::string> args;
    std::string why;
    // Checked again because the operation may not have been known during check(); this also fills
    // the argument list that is handed over below.
    if (!buildArgs(*r.op, c, args, why)) return error(c, "call " + c.path.text + ": " + why);
    std::string result;
    // An ArgError from the operation becomes an error on this line of the script; other exceptions
    // are not caught here.
    try {
        result = r.op->fn(Args(std::move(args)));
    } catch (const ArgError& e) {
        return error(c, "call " + c.path.text + ": " + e.what());
    }
    // An operation with an empty result prints nothing.
    if (!result.empty()) {
        out_ << c.path.text << " = " << result << "\n";
        out_.flush();
    }
}

void ScriptDriver::doClick(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    Inspectable* e = endThing(r.target);
    if (!e) return error(c, "unknown path " + c.path.text + " (" + c.path.text + " is none)");
    // Refused as a player would be: hidden, switched off, or with something over it.
    auto refused = [&](const char* what, std::string no, SceneObject& widget) {
        // The covering test runs only if the widget itself can be used, so the plainer reason is
        // the one reported. throughCover skips this test alone: a hidden or non-interactable
        // widget is refused all the same.
        if (no.empty() && !c.throughCover) no = pointerMiss(widget);
        if (!no.empty()) failure(c, "click " + c.path.text + ": the " + what + " " + no);
        return !no.empty();
    };
    // The button is looked for first, so an object that carries both a button and a toggle has its
    // button clicked.
    if (auto* b = widgetOn<Button>(e)) {
        if (!refused("button", refusal(*b), b->object())) b->click();
    } else if (auto* t = widgetOn<Toggle>(e)) {
        if (!refused("toggle", refusal(*t), t->object())) t->click();
    } else {
        error(c, "click " + c.path.text + ": not a button");
    }
}

// Answers why a press at the widget's centre would not reach it, empty when it would. One point is
// tested: a widget covered in the middle is refused even where its edges are free.
std::string ScriptDriver::pointerMiss(SceneObject& widget) const {
    Canvas* canvas = canvasOf(widget);
    if (!canvas) return "is on no canvas, where no pointer reaches";
    // The window's own size when there is one; headless, the canvas as laid out.
    glm::ivec2 view = viewSize_ ? viewSize_() : glm::ivec2(0);
    if (view.x <= 0 || view.y <= 0) view = {static_cast<int>(std::lround(canvas->size.x)), static_cast<int>(std::lround(canvas->size.y))};
    const UiRect rect = elementRect(widget);
    const glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    // The layout is in canvas units and the hit test in pixels, so the centre is converted with
    // the same view size that is passed on to the test.
    const glm::vec2 px = fitCanvas(*canvas, view.x, view.y).toPixels(centre);
    // The far edges are outside: in a view 800 wide, x may be 0 but not 800.
    const bool onScreen = px.x >= 0 && px.y >= 0 && px.x < static_cast<float>(view.x) && px.y < static_cast<float>(view.y);
    SceneObject* hit = onScreen ? uiHitTest(scene_, px, view.x, view.y) : nullptr;
    SceneObject* handler = uiHandlerOf(hit);
    // What counts is who handles the press, not what lies on top, so a hit on another element is
    // fine if this widget is its handler.
    if (handler == &widget) return {};
    char at[64];
    std::snprintf(at, sizeof at, " at its centre (%.0f, %.0f)", static_cast<double>(centre.x), static_cast<double>(centre.y));
    if (!hit) return std::string("is not under the pointer") + at + ": nothing there takes a press (off the screen or of no size)";
    // Names the element that would take the press, or the one hit if it has no handler.
    return "is covered by " + (handler ? handler : hit)->path() + ", which would take the press" + at;
}

void ScriptDriver::doType(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    Inspectable* e = endThing(r.target);
    if (!e) return error(c, "unknown path " + c.path.text + " (" + c.path.text + " is none)");
    auto* input = widgetOn<TextInput>(e);
    if (!input) return error(c, "type " + c.path.text + ": not a text input");
    std::string no = refusal(*input);
    // Unlike a click, typing has no way through a cover.
    if (no.empty()) no = pointerMiss(input->object());  // a finger taps the field first
    if (!no.empty()) return failure(c, "type " + c.path.text + ": the text input " + no);
    input->setText(c.value);
}

// Puts the finger down and records the way; the movement and the release are left to stepDrag() in
// the frames that follow. The element must be usable and under the pointer, as for a click.
void ScriptDriver::doDrag(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    Inspectable* e = endThing(r.target);
    if (!e) return error(c, "unknown path " + c.path.text + " (" + c.path.text + " is none)");
    auto* events = widgetOn<PointerEvents>(e);
    if (!events) return error(c, "drag " + c.path.text + ": not draggable (no PointerEvents)");
    const SceneObject& o = events->object();
    if (!o.activeInHierarchy() || !events->enabled()) return failure(c, "drag " + c.path.text + ": the element is hidden");
    if (!reachable(o)) return failure(c, "drag " + c.path.text + ": the element is not interactable (a group above it blocks the pointer)");
    if (auto no = pointerMiss(events->object()); !no.empty()) return failure(c, "drag " + c.path.text + ": the element " + no);
    const UiRect rect = elementRect(o);
    // Without another element to drop on, these are the canvas coordinates of the end point; with
    // one, they are an offset from its centre.
    glm::vec2 to{static_cast<float>(c.x), static_cast<float>(c.y)};
    if (c.onto) {
        // Onto another element: its centre as it lies now, moved by the offset.
        Resolution t = resolvePath(scene_, c.toPath);
        Inspectable* thing = t.status == Resolution::Found ? endThing(t.target) : nullptr;
        const SceneObject* onto = dynamic_cast<SceneObject*>(thing);
        if (!onto)
            if (auto* comp = dynamic_cast<Component*>(thing)) onto = &comp->object();
        if (!onto) return error(c, "unknown path " + c.toPath.text + " (" + (t.why.empty() ? c.toPath.text + " is none" : t.why) + ")");
        const UiRect at = elementRect(*onto);
        // An element at (100, 50) sized 40 by 20 has its centre at (120, 60); an offset of (0,
        // -10) ends the drag at (120, 50).
        to += glm::vec2(at.x + at.w * 0.5f, at.y + at.h * 0.5f);
    }
    // Starts from a blank record, so no step count or dragging flag is left from the drag before.
    drag_ = Drag{};
    drag_.events = events;
    drag_.from = {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    drag_.to = to;
    drag_.active = true;
    // Comes last, with the record complete, because the handler may do away with the element;
    // stepDrag() notices that on its next call.
    events->onDown.invoke(drag_.from);
}

// Moves the drag by one step per call and lets go on the call after the last step. True means the
// finger is still down and a frame should run.
bool ScriptDriver::stepDrag() {
    // The element is looked up anew at each use, since any of the handlers called below may remove
    // it; a pointer kept across them could dangle.
    auto events = [this] { return static_cast<PointerEvents*>(drag_.events.get()); };
    if (!events()) {
        drag_.active = false;  // the element went away under the finger
        return false;
    }
    if (drag_.step < kDragSteps) {
        ++drag_.step;
        // A hidden element hears no movement, but still hears the finger let go.
        if (events()->object().activeInHierarchy()) {
            // Even steps along a straight line; the last one lands on the end point.
            const glm::vec2 p = drag_.from + (drag_.to - drag_.from) * (static_cast<float>(drag_.step) / kDragSteps);
            // Distance is measured from the start, so a 60-unit drag begins at the first step that
            // covers a tenth of the way, while a 5-unit one never begins and may end as a click.
            if (!drag_.dragging && glm::distance(p, drag_.from) >= kDragThreshold) {
                drag_.dragging = true;
                events()->dragging = true;
                events()->onBeginDrag.invoke(p);
            }
            // The step that begins the drag also reports its movement, unless the begin handler
            // took the element away.
            if (drag_.dragging && events()) events()->onDrag.invoke(p);
        }
        // Steps count while the element is hidden too, so the drag lasts the same number of
        // frames.
        return true;
    }
    drag_.active = false;
    // Taken before onUp, whose handler may move or hide the element and so change the answer.
    const bool over = events()->object().activeInHierarchy() && elementRect(events()->object()).contains(drag_.to);
    events()->onUp.invoke(drag_.to);
    if (!events()) return false;
    // A press that became a drag ends as one and gives no click; otherwise the click needs the end
    // point to lie on the visible element.
    if (drag_.dragging) {
        events()->dragging = false;
        events()->onEndDrag.invoke(drag_.to);
    } else if (over) {
        events()->onClick.invoke(drag_.to);
    }
    return false;
}

// A key as a player's finger would use it: held keys stay down until let go, and the movement
// keys and Space also drive their axis or button, as on the desktop keyboard.
void ScriptDriver::doKey(const Command& c) {
    Input& in = scene_.input();
    // Null when the key stands for no button, which the tests below rely on.
    const char* button = keyboardButton(c.name);
    bool moves = false;
    for (const KeyAxis& k : keyboardAxes()) moves = moves || c.name == k.key;
    if (c.key == KeyAction::Press) {
        in.pressKey(c.name);
        if (button) in.pressButton(button);
        // insert() reports whether the key was new. One already held down is not put on the
        // release list, so a press does not let go of a key the script is holding.
        if (moves && keysHeld_.insert(c.name).second) {
            keysPressed_.push_back(c.name);
            // The frame of the press is noted so that the key drives its axis through that frame
            // before releasePressedKeys() drops it.
            pressedBefore_ = scene_.time().frameCount;
        }
    } else {
        const bool down = c.key == KeyAction::Down;
        in.setKey(c.name, down);
        if (button) in.setButton(button, down);
        if (moves) {
            if (down) keysHeld_.insert(c.name);
            else keysHeld_.erase(c.name);
            // An explicit down or up overrides a pending release: a key pressed and then set down
            // in the same frame stays held.
            std::erase(keysPressed_, c.name);
        }
    }
    // Must follow the changes to keysHeld_, from which the axis is worked out.
    if (moves) keyboardAxis(c.name);
}

// Works the axis out from the whole set of held keys rather than adding and subtracting, so
// letting go of one key leaves the others in force.
void ScriptDriver::keyboardAxis(const std::string& key) {
    for (const KeyAxis& k : keyboardAxes()) {
        if (key != k.key) continue;
        // Each direction counts once, however many of its keys are held (W and the up arrow).
        bool plus = false, minus = false;
        for (const KeyAxis& other : keyboardAxes())
            if (std::string(other.axis) == k.axis && keysHeld_.count(other.key)) (other.sign > 0 ? plus : minus) = true;
        // Keys held in both directions cancel out: 1 - 1 = 0. With none held the axis returns to
        // 0.
        scene_.input().setAxis(k.axis, (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f));
        return;
    }
}

void ScriptDriver::releasePressedKeys() {
    // A key pressed at frame count 10 stays until the count reads 11 or more, so a call within the
    // same frame changes nothing.
    if (keysPressed_.empty() || scene_.time().frameCount <= pressedBefore_) return;
    // Takes the list and leaves it empty in one go, so no key is released twice.
    const std::vector<std::string> pressed = std::exchange(keysPressed_, {});
    for (const std::string& key : pressed) {
        // Removed before the axis is worked out again, or the key would still count as held.
        keysHeld_.erase(key);
        keyboardAxis(key);
    }
}

void ScriptDriver::doScreenshot(const Command& c) {
    // This reason stands when there is no screenshot callback; otherwise the callback is given it
    // to replace.
    std::string why = "no window";
    if (!screenshots_ || !screenshots_(c.value, why)) failure(c, "screenshot " + c.value + ": " + why);
}

// Brings the player to the object a path names. An unknown target or a missing player is an error,
// but an inactive target is a failure, as its state depends on how the game went.
void ScriptDriver::doGoto(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    std::string why;
    SceneObject* target = objectNamed(r.target, c.path.text, why);
    if (!target) return error(c, "goto " + c.path.text + ": " + why);
    PlayerView player;
    if (!findPlayer(scene_, player, why)) return error(c, "goto " + c.path.text + ": " + why);
    if (isPartOf(*target, *player.body)) return error(c, "goto " + c.path.text + ": that is the player");
    if (!target->activeInHierarchy()) return failure(c, "goto " + c.path.text + ": the object is not active");
    std::string note;
    goTo(scene_, player, *target, note);
    // A note from goTo() goes to the developer log as a warning and does not stop the script.
    if (!note.empty()) devlog().warn(errorLine(script_.file, c.line, "goto " + c.path.text + ": " + note));
}

// Turns the player towards the centre of the target's world bounds. Unlike goto it does not ask
// whether the target is active.
void ScriptDriver::doAim(const Command& c) {
    Resolution r = resolvePath(scene_, c.path);
    if (r.status != Resolution::Found) return error(c, "unknown path " + c.path.text + " (" + r.why + ")");
    std::string why;
    SceneObject* target = objectNamed(r.target, c.path.text, why);
    if (!target) return error(c, "aim " + c.path.text + ": " + why);
    PlayerView player;
    if (!findPlayer(scene_, player, why)) return error(c, "aim " + c.path.text + ": " + why);
    if (isPartOf(*target, *player.body)) return error(c, "aim " + c.path.text + ": that is the player");
    aimAt(player, worldBounds(*target).center());
}

}  // namespace eng::script
