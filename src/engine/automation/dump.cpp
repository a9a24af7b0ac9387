// The display tree as JSON, for scripts and tools. Numbers carry four decimals, enough to
// compare positions to a hundredth of a unit; hidden objects are listed too.
#include "engine/automation/dump.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"

namespace eng {
namespace {

std::string str(const std::string& s) { return Value(s).toJson(); }
std::string num(double n) { return formatNumber(n, 4); }
// The second argument must already be JSON, so text has to pass through str first: field("id",
// str("a")) gives "id": "a", while a bare a would break the document.
std::string field(const char* name, const std::string& json) { return str(name) + ": " + json; }

// An empty list gives just the two brackets, and no separator follows the last part.
std::string joined(const std::vector<std::string>& parts, const char* open, const char* close) {
    std::string out = open;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out + close;
}

std::string boundsJson(const Node& n) {
    Bounds b = n.contentBounds();
    if (b.empty) {  // nothing drawn: a point at the object's origin
        const Point p = n.localToContent({0, 0});
        b = {p.x, p.y, p.x, p.y, false};
    }
    return joined({num(b.xMin), num(b.yMin), num(b.xMax), num(b.yMax)}, "[", "]");
}

// The children a dump shows: a scroll view's are those of its scrolling content, not its
// background and scroll bar.
const std::vector<NodePtr>* dumpedChildren(const Node& n) {
    // Tested before Group, so that a view which also counts as a group still lists its content.
    // The result points into the node's own list and is valid only while that list exists; null
    // means the node cannot have children.
    if (const auto* view = dynamic_cast<const ScrollView*>(&n)) return &view->contentPtr()->children();
    if (const auto* group = dynamic_cast<const Group*>(&n)) return &group->children();
    return nullptr;
}

bool showsImage(NodeType t) { return t == NodeType::Image || t == NodeType::Sprite; }

// Declared ahead because listJson and nodeJson call each other to descend the tree.
std::string nodeJson(const Node& n);

std::string listJson(const std::vector<NodePtr>& nodes) {
    std::vector<std::string> parts;
    parts.reserve(nodes.size());
    for (const NodePtr& c : nodes) parts.push_back(nodeJson(*c));
    return joined(parts, "[", "]");
}

std::string nodeJson(const Node& n) {
    std::vector<std::string> f = {field("type", str(n.typeName())), field("id", n.id.empty() ? "null" : str(n.id))};
    if (!n.screenName.empty()) f.push_back(field("screen", str(n.screenName)));
    if (showsImage(n.type())) f.push_back(field("image", str(n.imagePath)));
    const std::pair<const char*, double> numbers[] = {
        {"x", n.x},        {"y", n.y}, {"xScale", n.xScale}, {"yScale", n.yScale}, {"rotation", n.rotation},
        {"alpha", n.alpha}};
    for (const auto& [name, value] : numbers) f.push_back(field(name, num(value)));
    f.push_back(field("visible", n.visible ? "true" : "false"));
    f.push_back(field("width", num(n.width)));
    f.push_back(field("height", num(n.height)));
    f.push_back(field("bounds", boundsJson(n)));
    if (const auto* text = dynamic_cast<const Text*>(&n)) f.push_back(field("text", str(text->text)));
    if (const auto* children = dumpedChildren(n)) f.push_back(field("children", listJson(*children)));
    return joined(f, "{", "}");
}

// The top level bottom to top, with the screens layer replaced by the screens' root groups.
std::string stageJson(Display& display) {
    // The layer's children take its place in the order: a stage of back, layer, bar with screens
    // s1 and s2 lists back, s1, s2, bar. The layer itself never appears, so its own position or
    // alpha can't be read from the dump.
    std::vector<NodePtr> top;
    for (const NodePtr& child : display.stage().children()) {
        if (child == display.screensLayer()) {
            for (const NodePtr& screen : display.screensLayer()->children()) top.push_back(screen);
        } else {
            top.push_back(child);
        }
    }
    return listJson(top);
}

std::string contentJson(const ContentMetrics& m) {
    return joined(
        {field("width", num(m.width)), field("height", num(m.height)), field("actualWidth", num(m.actualWidth)),
         field("actualHeight", num(m.actualHeight)), field("pixelsPerUnit", num(m.pixelsPerUnit))},
        "{", "}");
}

}  // namespace

std::string dumpTree(Engine& engine) {
    const long long ms = static_cast<long long>(std::floor(engine.clock.now() + 1e-6));
    const std::string screen = engine.screens.current();
    return joined({field("time", std::to_string(ms)), field("screen", screen.empty() ? "null" : str(screen)),
                   field("content", contentJson(engine.display.metrics())), field("stage", stageJson(engine.display))},
                  "{", "}");
}

}  // namespace eng
