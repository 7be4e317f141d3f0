/*
 * Plays a script of text commands against a runtime. run() reads a line and hands it to execute(),
 * which splits it into words and looks the first one up in a table of member functions. The
 * handler checks its arguments, feeds the stage, the app events or the native extensions, and runs
 * a frame so the game reacts before the next line is read; `state`, `find` and `shot` only look
 * and run none. Commands that take a PATH find their objects through findAll(), among what is
 * visible at that moment. Bad input surfaces as a ScriptError, which run() turns into exit status
 * 2.
 */
#include "platform/runtime/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/app/AppEvents.h"
#include "platform/base/Decimal.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace pf {

namespace {

using json = nlohmann::json;

// Floating-point noise (99.99999999) is rounded away; a thousandth of a pixel or a
// millisecond is far below anything the game can show.
double tidy(double v) { return std::round(v * 1000.0) / 1000.0; }

// An indent of -1 keeps the answer on one line, as a reader taking one line per answer needs.
// Bytes that are not valid UTF-8 are replaced instead of making dump() throw.
std::string dumpLine(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty string gives one empty part.
std::vector<std::string> splitDots(const std::string& s) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto dot = s.find('.', start);
    // Without another dot the count is still huge, and substr() cuts it at the end of the string.
    parts.push_back(s.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// The words of a command line; a word starting with '#' begins a comment.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  // >> never yields an empty word, so w[0] is there. A '#' inside a word stays: "a#b" is one word.
  while (in >> w) {
    if (w[0] == '#') break;
    out.push_back(w);
  }
  return out;
}

// Infinities and NaN are refused too, so no handler passes them on as a coordinate or a time.
// `what` names the argument in the message.
double number(const std::string& word, const char* what) {
  const auto v = Decimal::parse(word);
  if (!v || !std::isfinite(*v)) throw ScriptError(std::string(what) + " must be a number, not '" + word + "'");
  return *v;
}

// `n` leaves out the command's own name: "tap 3 4" is three words for n = 2. Surplus words are an
// error as well as missing ones.
void expectArgs(const std::vector<std::string>& w, std::size_t n, const char* usage) {
  if (w.size() != n + 1) throw ScriptError(std::string("usage: ") + usage);
}

Point pointArgs(const std::vector<std::string>& w, const char* usage) {
  expectArgs(w, 2, usage);
  return {number(w[1], "X"), number(w[2], "Y")};
}

// An object counts as inside itself; a null `inner`, such as a hit test that met nothing, is
// inside nothing.
bool isInside(const DisplayObject* inner, const DisplayObject* outer) {
  for (const DisplayObject* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

// Draw order: an object, then its children bottom to top.
void collectVisible(DisplayObject* o, std::vector<DisplayObject*>& out) {
  // A hidden object takes its whole subtree with it, whatever the children's own flags say.
  if (!o->visible) return;
  out.push_back(o);
  if (!o->isContainer()) return;
  for (const auto& child : static_cast<DisplayObjectContainer*>(o)->children()) collectVisible(child.get(), out);
}

}  // namespace

// "menu.play" matches the end of "root.menu.play", but "lay" does not match "play". An empty
// suffix matches nothing.
bool ScriptDriver::pathEndsWith(const std::string& path, const std::string& suffix) {
  if (suffix.empty()) return false;
  auto p = splitDots(path), s = splitDots(suffix);
  // std::equal reads as many parts of the path as the suffix has, so a longer suffix must be
  // turned away first.
  if (s.size() > p.size()) return false;
  return std::equal(s.rbegin(), s.rend(), p.rbegin());
}

std::vector<DisplayObject*> ScriptDriver::findAll(const std::string& path) const {
  Stage& stage = runtime_.stage();
  std::vector<DisplayObject*> drawn;
  collectVisible(&stage, drawn);
  // The overlay hangs under the stage without being one of its children, and is drawn above
  // the whole tree.
  if (stage.getChildIndex(&stage.overlay()) < 0) collectVisible(&stage.overlay(), drawn);
  std::vector<DisplayObject*> found;
  // Walking the draw order backwards puts the topmost match first, which `tapname` and `focus`
  // rely on when several objects share a name.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if (pathEndsWith((*it)->namePath(), path)) found.push_back(*it);
  return found;
}

json ScriptDriver::state() const {
  json j = json::object();
  if (runtime_.hooks().state) {
    json game = runtime_.hooks().state();
    // Anything but an object is dropped, since the time below needs an object to go into.
    if (game.is_object()) j = std::move(game);
  }
  // Written last, so it replaces a "t" of the game's own.
  j["t"] = tidy(runtime_.clock().now());
  return j;
}

void ScriptDriver::leave() {
  // Set on both ways out, so run() stops after `quit` even when the game had already quit.
  finished_ = true;
  if (runtime_.quitRequested()) return;  // the game left by itself and saved on its way
  // As the window's close button: the game hears the request (and saves) before it stops.
  runtime_.app().post(AppEvent::Quit);
  // This only raises a flag; the frame that follows is what delivers the posted notification to
  // the game.
  runtime_.quit();
  runtime_.runFrame();
}

// Press and release fall within one frame. A script that needs time to pass between them uses
// `press`, `wait` and `release`.
void ScriptDriver::tapAt(Point p) {
  Stage& stage = runtime_.stage();
  stage.pointerMove(p);
  stage.pointerDown(p);
  stage.pointerUp(p);
  runtime_.runFrame();
}

const std::map<std::string, ScriptDriver::Command>& ScriptDriver::commands() {
  // Built once, on the first call, and shared by all drivers. A new command needs its handler and
  // an entry here.
  static const std::map<std::string, Command> table = {
      {"wait", &ScriptDriver::onWait},       {"tap", &ScriptDriver::onTap},
      {"press", &ScriptDriver::onPress},     {"move", &ScriptDriver::onMove},
      {"release", &ScriptDriver::onRelease}, {"tapname", &ScriptDriver::onTapName},
      {"tapcard", &ScriptDriver::onTapCard}, {"wheel", &ScriptDriver::onWheel},
      {"key", &ScriptDriver::onKey},         {"type", &ScriptDriver::onType},
      {"focus", &ScriptDriver::onFocus},     {"shot", &ScriptDriver::onShot},
      {"state", &ScriptDriver::onState},     {"find", &ScriptDriver::onFind},
      {"advert", &ScriptDriver::onAdvert},   {"quit", &ScriptDriver::onQuit},
  };
  return table;
}

std::optional<std::string> ScriptDriver::execute(const std::string& line) {
  auto w = words(line);
  if (w.empty()) return std::nullopt;
  auto it = commands().find(w[0]);
  if (it == commands().end()) throw ScriptError("unknown command '" + w[0] + "'");
  // The raw line goes along because the words have lost their spacing and anything after a '#',
  // which `type` needs.
  return (this->*it->second)(w, line);
}

std::optional<std::string> ScriptDriver::onWait(const Words& w, const std::string&) {
  expectArgs(w, 1, "wait MS");
  double ms = number(w[1], "MS");
  if (ms < 0) throw ScriptError("wait: MS must not be negative");
  // Only whole frames run and the remainder carries over: "wait 40" runs two and keeps about 6.7
  // ms, so a following "wait 20" runs one and keeps about 10.
  runtime_.advance(ms);
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onTap(const Words& w, const std::string&) {
  tapAt(pointArgs(w, "tap X Y"));
  return std::nullopt;
}

// The pointer stays down afterwards, so a drag is `press`, some `move` lines and `release`, each
// with a frame of its own.
std::optional<std::string> ScriptDriver::onPress(const Words& w, const std::string&) {
  Point p = pointArgs(w, "press X Y");
  Stage& stage = runtime_.stage();
  stage.pointerMove(p);
  stage.pointerDown(p);
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onMove(const Words& w, const std::string&) {
  runtime_.stage().pointerMove(pointArgs(w, "move X Y"));
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onRelease(const Words& w, const std::string&) {
  Point p = pointArgs(w, "release X Y");
  Stage& stage = runtime_.stage();
  // The pointer is brought to the point first, so a drag ends there even without a `move` before
  // it.
  stage.pointerMove(p);
  stage.pointerUp(p);
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onTapName(const Words& w, const std::string&) {
  expectArgs(w, 1, "tapname PATH");
  auto found = findAll(w[1]);
  if (found.empty()) throw ScriptError("tapname: no visible object '" + w[1] + "'");
  for (DisplayObject* o : found) {
    Rect b = o->stageBounds();
    // Empty bounds give no centre to tap, so the next object of that name is tried.
    if (b.empty()) continue;
    Point centre{b.x + b.w / 2, b.y + b.h / 2};
    // A hit on a descendant counts, as when a button's label lies on top. If something else covers
    // the centre, the search goes on to the next match rather than tapping the wrong object.
    if (isInside(runtime_.stage().hitTest(centre), o)) {
      tapAt(centre);
      return std::nullopt;
    }
  }
  throw ScriptError("tapname: '" + w[1] + "' does not take the pointer at its centre");
}

std::optional<std::string> ScriptDriver::onTapCard(const Words& w, const std::string&) {
  expectArgs(w, 1, "tapcard KEY");
  long key = 0;
  auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), key);
  // The whole word must be used up, so "12x" fails; a number too large for a long fails through
  // `ec`.
  if (ec != std::errc() || end != w[1].data() + w[1].size())
    throw ScriptError("tapcard: KEY must be a whole number, not '" + w[1] + "'");
  if (!runtime_.hooks().cardCenter) throw ScriptError("tapcard: there are no cards");
  auto centre = runtime_.hooks().cardCenter(key);
  if (!centre) throw ScriptError("tapcard: no card " + w[1]);
  // Unlike `tapname` there is no hit test here: whatever lies on top at that point gets the tap.
  tapAt(*centre);
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onWheel(const Words& w, const std::string&) {
  expectArgs(w, 3, "wheel X Y DY");
  const Point p{number(w[1], "X"), number(w[2], "Y")};
  Stage& stage = runtime_.stage();
  stage.pointerMove(p);
  // DY has the stage's sign, the opposite of SDL's usual one: positive is towards the player.
  stage.pointerWheel(p, number(w[3], "DY"));
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onKey(const Words& w, const std::string&) {
  expectArgs(w, 1, "key back|menu|help|home|activate|deactivate");
  static const std::pair<const char*, AppEvent> keys[] = {
      {"back", AppEvent::Back}, {"menu", AppEvent::Menu},         {"help", AppEvent::Help},
      {"home", AppEvent::Home}, {"activate", AppEvent::Activate}, {"deactivate", AppEvent::Deactivate}};
  auto it = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return w[1] == k.first; });
  if (it == std::end(keys))
    throw ScriptError("key: unknown key '" + w[1] + "' (back, menu, help, home, activate, deactivate)");
  // post() comes before the frame because notifications are handed out at a frame's start.
  runtime_.app().post(it->second);
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onType(const Words&, const std::string& line) {
  // The text is the rest of the line as written, spaces and '#' included.
  auto start = line.find_first_not_of(" \t", line.find("type") + 4);
  // Blanks between the command and the text are dropped, trailing ones kept: "type  a #1" enters
  // "a #1".
  std::string text = start == std::string::npos ? "" : line.substr(start);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  if (text.empty()) throw ScriptError("usage: type TEXT");
  Stage& stage = runtime_.stage();
  if (!stage.focus()) throw ScriptError("type: no input field has the focus (use focus PATH)");
  stage.textInput(text);
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onFocus(const Words& w, const std::string&) {
  expectArgs(w, 1, "focus PATH");
  TextField* field = nullptr;
  for (DisplayObject* o : findAll(w[1])) {
    auto* tf = dynamic_cast<TextField*>(o);
    // Matches that are not text fields, or do not take input, are passed over, so a label of the
    // same name on top does no harm.
    if (tf && tf->input) {
      field = tf;
      break;
    }
  }
  if (!field) throw ScriptError("focus: no visible input field '" + w[1] + "'");
  runtime_.stage().setFocus(field);
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onShot(const Words& w, const std::string&) {
  expectArgs(w, 1, "shot FILE.png");
  // Draws the present state without running a frame, so taking a picture does not move the clock.
  if (!runtime_.renderNow().savePng(w[1])) throw ScriptError("shot: cannot write '" + w[1] + "'");
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onState(const Words& w, const std::string&) {
  expectArgs(w, 0, "state");
  return dumpLine(state());
}

// No match is an answer here, an empty array, not an error as in `tapname`; a script can use it to
// check that something is gone.
std::optional<std::string> ScriptDriver::onFind(const Words& w, const std::string&) {
  expectArgs(w, 1, "find PATH");
  json list = json::array();
  for (DisplayObject* o : findAll(w[1])) {
    Rect b = o->stageBounds();
    list.push_back({{"path", o->namePath()}, {"x", tidy(b.x)}, {"y", tidy(b.y)}, {"w", tidy(b.w)}, {"h", tidy(b.h)}});
  }
  return dumpLine(list);
}

std::optional<std::string> ScriptDriver::onAdvert(const Words& w, const std::string&) {
  expectArgs(w, 1, "advert complete|close");
  if (w[1] != "complete" && w[1] != "close") throw ScriptError("usage: advert complete|close");
  // Checked first, so an answer is given only while an advert is waiting for one.
  if (!runtime_.extensions().advertShowing()) throw ScriptError("advert: no advert is showing");
  runtime_.extensions().answerAdvert(w[1] == "complete");
  runtime_.runFrame();
  return std::nullopt;
}

std::optional<std::string> ScriptDriver::onQuit(const Words& w, const std::string&) {
  expectArgs(w, 0, "quit");
  leave();
  return std::nullopt;
}

int ScriptDriver::run(std::istream& in, std::ostream& out, std::ostream& err, bool answerEvery) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // script.
    ++number;
    std::optional<std::string> answer;
    try {
      answer = execute(line);
    } catch (const ScriptError& e) {
      err << "script:" << number << ": " << e.what() << std::endl;
      return 2;
    }
    if (answer) {
      out << *answer << '\n';
    } else if (answerEvery && !words(line).empty()) {
      out << "ok\n";
    }
    out.flush();
    // Tested before the runtime's flag, because leave() raises both: `quit` returns 0, while a
    // game that stopped by itself returns its own status.
    if (finished_) return 0;
    if (runtime_.quitRequested()) return runtime_.exitCode();
  }
  leave();
  return 0;
}

}  // namespace pf
