// The tree dump: its JSON shape, read back with the engine's own parser.
#include <gtest/gtest.h>

#include <vector>

#include "automation_fixture.h"
#include "engine/automation/dump.h"
#include "engine/automation/script.h"
#include "engine/image/png_writer.h"
#include "engine/widgets/scroll_view.h"

namespace {

// Opens a small screen in a headless engine, adds objects to it, then dumps the tree and parses
// the text back to check fields, order and nesting. Lookups go by id, depth first, so a parent is
// found before its descendants and the first match wins. The pointer returned by findNode leads
// into the value that was searched, so each test keeps its parsed dump in a local for as long as
// it uses the nodes.
const eng::Value* findNode(const eng::Value& nodes, const std::string& id) {
    for (const eng::Value& n : nodes.elements()) {
        if (n.get("id").asString() == id) return &n;
        if (const eng::Value* found = findNode(n.get("children"), id)) return found;
    }
    return nullptr;
}

// Flattens an array such as bounds; the length is not checked here, so a test that indexes the
// result asserts its size first.
std::vector<double> numbers(const eng::Value& array) {
    std::vector<double> out;
    for (const eng::Value& v : array.elements()) out.push_back(v.asNumber());
    return out;
}

// The names come in the order items() gives them, so comparing with a list checks the order of the
// fields as well as their presence.
std::vector<std::string> keys(const eng::Value& object) {
    std::vector<std::string> out;
    for (const auto& [k, v] : object.items()) out.push_back(k);
    return out;
}

class Dump : public testing::Test {
protected:
    // Going through the script runner leaves the clock at 1234, the time the dump must show, and
    // gives view() a current screen to work on. The picture is 8 by 4 pixels with four bytes each,
    // hence rows of 32 bytes.
    void SetUp() override {
        automation_test::registerTestScreens(engine);
        ASSERT_EQ(eng::ScriptRunner(engine).runText("open test {\"title\": \"hi\"}\nwait 1234\n").exitCode, 0);
        const std::vector<uint8_t> rgba(8 * 4 * 4, 200);
        ASSERT_TRUE(eng::writePng((dir.path / "pic.png").string(), rgba.data(), 8, 4, 8 * 4));
    }
    eng::Group& view() { return engine.screens.currentScreen()->view(); }
    // On a parse failure the test is marked failed and an empty value returned, so the empty
    // optional is not dereferenced.
    eng::Value dump() {
        auto v = eng::Value::parse(eng::dumpTree(engine));
        EXPECT_TRUE(v) << "the dump is not JSON";
        return v ? *v : eng::Value();
    }
    // Declared before the engine because the engine's configuration needs the folder's path.
    automation_test::ScratchDir dir{"tidewisp-dump"};
    eng::Engine engine{automation_test::headlessConfig(dir.path)};
};

TEST_F(Dump, TopLevelFieldsAndTheStageBottomToTop) {
    // With no parent the rectangle goes onto the stage itself, above the screens, which is why it
    // is expected second in the list.
    auto overlay = engine.display.newRect(nullptr, 10, 10, 5, 5);
    overlay->id = "overlay";
    overlay->visible = false;
    const eng::Value d = dump();
    EXPECT_EQ(keys(d), (std::vector<std::string>{"time", "screen", "content", "stage"}));
    EXPECT_EQ(d.get("time").asNumber(), 1234);
    EXPECT_EQ(d.get("screen").asString(), "test");
    const eng::Value& content = d.get("content");
    EXPECT_EQ(keys(content),
              (std::vector<std::string>{"width", "height", "actualWidth", "actualHeight", "pixelsPerUnit"}));
    EXPECT_EQ(content.get("width").asNumber(), 480);
    EXPECT_EQ(content.get("actualHeight").asNumber(), 320);
    EXPECT_EQ(content.get("pixelsPerUnit").asNumber(), 2);

    const eng::Value& stage = d.get("stage");
    ASSERT_EQ(stage.size(), 2u) << "the screens layer itself is not listed";
    EXPECT_EQ(stage.elements()[0].get("screen").asString(), "test");
    EXPECT_EQ(stage.elements()[0].get("type").asString(), "group");
    EXPECT_EQ(stage.elements()[1].get("id").asString(), "overlay");
    // The fallback is true, so a dump without the field would fail here instead of passing as
    // hidden.
    EXPECT_FALSE(stage.elements()[1].get("visible").asBool(true)) << "hidden objects are listed";
    EXPECT_FALSE(stage.elements()[1].has("screen"));
}

TEST_F(Dump, NodesCarryTheirFieldsAndBoundsAfterEveryTransform) {
    auto image = engine.display.newImage(&view(), "pic.png");
    ASSERT_TRUE(image);
    image->id = "pic";
    image->x = 10, image->y = 20, image->xScale = 2;
    auto turned = engine.display.newRect(&view(), 100.0 / 3, 100, 40, 20);
    turned->id = "turned";
    turned->rotation = 90;
    // Has to stay the last object added to the view: the check for a null id looks at the last
    // child.
    auto anonymous = engine.display.newRect(&view(), 0, 0, 1, 1);
    const eng::Value d = dump();
    const eng::Value& stage = d.get("stage");

    const eng::Value* pic = findNode(stage, "pic");
    ASSERT_TRUE(pic);
    EXPECT_EQ(keys(*pic), (std::vector<std::string>{"type", "id", "image", "x", "y", "xScale", "yScale", "rotation",
                                                    "alpha", "visible", "width", "height", "bounds"}));
    EXPECT_EQ(pic->get("type").asString(), "image");
    EXPECT_EQ(pic->get("image").asString(), "pic.png");
    EXPECT_EQ(pic->get("width").asNumber(), 8) << "own size before scaling";
    // The order is left, top, right, bottom, with x and y at the centre: 8 * 2 = 16 wide around 10
    // gives 2 to 18, and 4 high around 20 gives 18 to 22.
    EXPECT_EQ(numbers(pic->get("bounds")), (std::vector<double>{2, 18, 18, 22}));

    const eng::Value* t = findNode(stage, "turned");
    ASSERT_TRUE(t);
    // The tolerance leaves room for rounding in the text: 33.3333 is only about 0.00003 off.
    EXPECT_NEAR(t->get("x").asNumber(), 100.0 / 3, 0.0001);
    EXPECT_EQ(t->get("rotation").asNumber(), 90);
    const auto b = numbers(t->get("bounds"));
    ASSERT_EQ(b.size(), 4u);
    // A quarter turn swaps the sides, so the 40 by 20 rectangle covers 20 by 40.
    EXPECT_NEAR(b[2] - b[0], 20, 0.01);
    EXPECT_NEAR(b[3] - b[1], 40, 0.01);

    const eng::Value* title = findNode(stage, "title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->get("type").asString(), "text");
    EXPECT_EQ(title->get("text").asString(), "hi");

    const auto& children = stage.elements()[0].get("children").elements();
    ASSERT_FALSE(children.empty());
    EXPECT_TRUE(children.back().get("id").isNull()) << "an object without id has id null";
}

TEST_F(Dump, AScrollViewListsItsContentOnly) {
    eng::ScrollViewOptions o;
    o.id = "list";
    o.x = 240, o.y = 160, o.width = 200, o.height = 100;
    auto list = eng::newScrollView(engine, &view(), o);
    auto row = engine.display.newRect(nullptr, 50, 20, 100, 30);
    row->id = "row";
    // Content arrives in two ways here, moved in by insertContent and created directly under
    // content(); both must be listed, in the order they were added.
    list->insertContent(row);
    auto inner = engine.display.newGroup(&list->content());
    inner->id = "inner";
    // Sits one level down, so it must appear under the inner group and not among the list's own
    // children.
    engine.display.newCircle(inner.get(), 0, 0, 4);
    const eng::Value d = dump();
    const eng::Value* node = findNode(d.get("stage"), "list");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->get("type").asString(), "scrollview");
    const auto& kids = node->get("children").elements();
    ASSERT_EQ(kids.size(), 2u) << "background and scroll bar are not content";
    EXPECT_EQ(kids[0].get("id").asString(), "row");
    EXPECT_EQ(kids[1].get("children").size(), 1u);
    EXPECT_EQ(kids[1].get("children").elements()[0].get("type").asString(), "circle");
}

}  // namespace
