// Collision "began" events between bodies that follow their display objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/node.h"
#include "engine/physics/physics.h"

namespace eng {
namespace {

constexpr double kFrameMs = 1000.0 / 30;

struct Hit {
    const Node* self;
    const Node* other;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    GroupPtr root = std::make_shared<Group>();
    PhysicsWorld world{0, 9.8};
    std::vector<Hit> hits;

    RectPtr rect(double x, double y, double w, double h, Group* parent = nullptr) {
        auto r = std::make_shared<Rect>(w, h);
        r->x = x;
        r->y = y;
        (parent ? parent : root.get())->insert(r);
        return r;
    }
    void record(const NodePtr& n) {
        world.setCollisionHandler(n.get(), [this](const Collision& c) {
            EXPECT_EQ(c.phase, "began");
            hits.push_back({c.self.get(), c.other.get()});
        });
    }
    size_t hitsOf(const Node* self) const {
        size_t n = 0;
        for (const Hit& h : hits) n += h.self == self;
        return n;
    }
};

TEST_F(PhysicsWorldTest, SensorMovedOntoStaticRectBeginsOncePerOverlap) {
    RectPtr hotspot = rect(200, 200, 100, 100);
    RectPtr item = rect(50, 200, 40, 40);  // 80 units apart, edges 10 apart
    ASSERT_TRUE(world.addStaticRect(hotspot));
    ASSERT_TRUE(world.addSensorBox(item, 40, 40));
    record(hotspot);
    record(item);

    struct Move {
        double x;
        size_t totalHits;
        const char* what;
    };
    const Move moves[] = {
        {50, 0, "apart: no contact"},
        {129.5, 0, "edges half a unit apart: still no contact"},
        {140, 2, "overlap starts: one event to each body"},
        {160, 2, "still overlapping: nothing new"},
        {200, 2, "fully inside: nothing new"},
        {40, 2, "left again"},
        {150, 4, "re-entered: a new start"},
    };
    for (const Move& m : moves) {
        item->x = m.x;
        world.step(kFrameMs);
        EXPECT_EQ(hits.size(), m.totalHits) << m.what;
    }
    EXPECT_EQ(hitsOf(item.get()), 2u);
    EXPECT_EQ(hitsOf(hotspot.get()), 2u);
    for (const Hit& h : hits) EXPECT_NE(h.self, h.other);
}

TEST_F(PhysicsWorldTest, BodiesFollowNestedTransformsAndRotation) {
    // The hotspot sits in a shifted group: its body must use the content position.
    auto group = std::make_shared<Group>();
    group->x = 300;
    root->insert(group);
    RectPtr hotspot = rect(0, 100, 20, 20, group.get());  // content (300, 100)
    // A long thin item above the hotspot: only when turned upright does it reach down.
    RectPtr item = rect(300, 40, 10, 100);
    ASSERT_TRUE(world.addStaticRect(hotspot));
    ASSERT_TRUE(world.addSensorBox(item, 100, 10));  // box lies flat: spans y 35..45
    record(item);

    world.step(kFrameMs);
    EXPECT_EQ(hits.size(), 0u);
    item->rotation = 90;  // upright it spans y -5..95 and reaches the hotspot's top (90)
    item->y = 45;
    world.step(kFrameMs);
    EXPECT_EQ(hits.size(), 1u);

    // Moving the hotspot's group away ends the overlap; moving it back starts a new one.
    group->x = 0;
    world.step(kFrameMs);
    group->x = 300;
    world.step(kFrameMs);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(PhysicsWorldTest, HandlersMayRemoveBodiesAndObjects) {
    RectPtr hotspot = rect(100, 100, 100, 100);
    RectPtr a = rect(400, 100, 20, 20);
    RectPtr b = rect(400, 100, 20, 20);
    world.addStaticRect(hotspot);
    world.addSensorBox(a, 20, 20);
    world.addSensorBox(b, 20, 20);
    int aCalls = 0, bCalls = 0;
    // a's handler removes its own body and object, b's body and the hotspot's body.
    world.setCollisionHandler(a.get(), [&](const Collision& c) {
        ++aCalls;
        world.removeBody(c.self.get());
        c.self->removeSelf();
        world.removeBody(b.get());
        world.removeBody(hotspot.get());
    });
    world.setCollisionHandler(b.get(), [&](const Collision&) { ++bCalls; });
    // a and b overlap each other from the start, away from the hotspot.
    world.step(kFrameMs);
    ASSERT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0) << "b's body was gone before its turn";
    EXPECT_EQ(world.bodyCount(), 0u);
    a.reset();   // the last reference: nothing may still point at it
    b->x = 100;  // onto the hotspot, whose body is gone too
    world.step(kFrameMs);
    world.step(kFrameMs);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(PhysicsWorldTest, RemovedObjectLosesItsBody) {
    RectPtr hotspot = rect(100, 100, 100, 100);
    RectPtr item = rect(100, 100, 20, 20);
    world.addStaticRect(hotspot);
    world.addSensorBox(item, 20, 20);
    record(hotspot);
    ASSERT_EQ(world.bodyCount(), 2u);

    item->removeSelf();
    EXPECT_FALSE(world.hasBody(item.get()));
    item.reset();  // freed before the next step
    world.step(kFrameMs);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_TRUE(hits.empty()) << "a removed object never collides";

    // A new object takes a body (and may reuse the freed address) without confusion.
    RectPtr fresh = rect(100, 100, 20, 20);
    ASSERT_TRUE(world.addSensorBox(fresh, 20, 20));
    world.step(kFrameMs);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].other, fresh.get());
}

TEST(PhysicsTest, StepsLiveWorldsOnly) {
    Physics physics;
    auto root = std::make_shared<Group>();
    auto hotspot = std::make_shared<Rect>(50, 50);
    auto item = std::make_shared<Rect>(10, 10);
    root->insert(hotspot);
    root->insert(item);
    auto kept = physics.createWorld();
    auto dropped = physics.createWorld();
    kept->addStaticRect(hotspot);
    kept->addSensorBox(item, 10, 10);
    int began = 0;
    kept->setCollisionHandler(item.get(), [&](const Collision&) { ++began; });
    dropped.reset();
    physics.step(kFrameMs);
    EXPECT_EQ(began, 1);
}

}  // namespace
}  // namespace eng
