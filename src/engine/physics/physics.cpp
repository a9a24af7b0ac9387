#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

// Box2D is tuned for objects from 0.1 to 10 metres; at 30 units a metre the content area
// (a few hundred units) and its items fall well inside that range.
constexpr double kUnitsPerMetre = 30;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smallest half side of a box: Box2D needs a polygon with some area.
constexpr float kMinHalfExtent = 0.005f;

float toMetres(double units) { return static_cast<float>(units / kUnitsPerMetre); }

// Box2D pads every polygon with a skin of b2_polygonRadius that counts for overlaps; the
// box is shrunk by it so that the shape that touches is the size asked for.
b2PolygonShape boxShape(double w, double h, b2Vec2 centre) {
    b2PolygonShape shape;
    float hx = std::max(toMetres(std::abs(w) / 2) - b2_polygonRadius, kMinHalfExtent);
    float hy = std::max(toMetres(std::abs(h) / 2) - b2_polygonRadius, kMinHalfExtent);
    shape.SetAsBox(hx, hy, centre, 0);
    return shape;
}

struct BodyRecord {
    std::weak_ptr<Node> node;
    b2Body* body = nullptr;
    std::function<void(const Collision&)> handler;
};

struct ContactPair {
    std::weak_ptr<Node> a, b;
};

// Records contact starts only: Box2D's world is locked inside its callbacks, so nothing
// may be created or destroyed there. The pairs are delivered after the step.
class ContactRecorder : public b2ContactListener {
public:
    std::vector<ContactPair> pairs;
    void BeginContact(b2Contact* contact) override {
        auto* a = recordOf(contact->GetFixtureA());
        auto* b = recordOf(contact->GetFixtureB());
        if (a && b) pairs.push_back({a->node, b->node});
    }

private:
    static BodyRecord* recordOf(b2Fixture* f) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps a body's user data as an integer
        return reinterpret_cast<BodyRecord*>(f->GetBody()->GetUserData().pointer);
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    ContactRecorder recorder;  // declared first: outlives the world that calls it
    b2World world;
    std::unordered_map<const Node*, std::unique_ptr<BodyRecord>> bodies;
    std::vector<const Node*> pendingRemovals;  // asked for while the world was locked

    Impl(double gx, double gy) : world(b2Vec2(static_cast<float>(gx), static_cast<float>(gy))) {
        world.SetContactListener(&recorder);
    }

    // The record of a live object; records of removed or freed objects do not count (a
    // new object may even reuse a freed one's address).
    BodyRecord* find(const Node* node) {
        auto it = bodies.find(node);
        if (it == bodies.end()) return nullptr;
        NodePtr live = it->second->node.lock();
        return live && live.get() == node && !live->removed() ? it->second.get() : nullptr;
    }

    void destroy(const Node* node) {
        auto it = bodies.find(node);
        if (it == bodies.end()) return;
        world.DestroyBody(it->second->body);
        bodies.erase(it);
    }

    bool add(const NodePtr& node, const b2BodyDef& def, const b2FixtureDef& fixture) {
        if (!node || node->removed()) return false;
        destroy(node.get());  // one body per object: a new one replaces the old
        auto record = std::make_unique<BodyRecord>();
        record->node = node;
        b2BodyDef d = def;
        d.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
        record->body = world.CreateBody(&d);
        record->body->CreateFixture(&fixture);
        bodies[node.get()] = std::move(record);
        return true;
    }

    // Bodies follow their objects; bodies of removed objects go.
    void syncToNodes() {
        std::vector<const Node*> gone;
        for (auto& [key, record] : bodies) {
            NodePtr node = record->node.lock();
            if (!node || node.get() != key || node->removed()) {
                gone.push_back(key);
                continue;
            }
            Affine m = node->contentTransform();
            b2Vec2 position(toMetres(m.tx), toMetres(m.ty));
            b2Body* body = record->body;
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(position, 0);
                continue;
            }
            // Same matrix convention as Box2D once y points down: the angle carries over.
            body->SetTransform(position, static_cast<float>(std::atan2(m.b, m.a)));
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
        }
        for (const Node* key : gone) destroy(key);
    }

    void deliver(const NodePtr& self, const NodePtr& other) {
        BodyRecord* record = find(self.get());
        if (!record || !record->handler || !find(other.get())) return;
        auto handler = record->handler;  // a copy: the handler may replace or remove itself
        handler(Collision{"began", self, other});
    }

    void deliverContacts() {
        std::vector<ContactPair> pairs;
        pairs.swap(recorder.pairs);
        for (const ContactPair& pair : pairs) {
            NodePtr a = pair.a.lock(), b = pair.b.lock();
            if (!a || !b) continue;
            deliver(a, b);
            deliver(b, a);
        }
    }
};

PhysicsWorld::PhysicsWorld(double gravityX, double gravityY) : impl_(std::make_unique<Impl>(gravityX, gravityY)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(double gx, double gy) {
    impl_->world.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

bool PhysicsWorld::addStaticRect(const NodePtr& node, double density, double friction, double bounce) {
    if (!node) return false;
    // The on-screen rectangle stays axis-aligned: the body keeps angle 0 and carries the
    // offset of the bounds' centre from the object's position (groups need not be centred).
    Bounds b = node->contentBounds();
    Affine m = node->contentTransform();
    b2Vec2 offset(toMetres((b.xMin + b.xMax) / 2 - m.tx), toMetres((b.yMin + b.yMax) / 2 - m.ty));
    if (b.empty) offset.SetZero();
    b2PolygonShape shape = boxShape(b.width(), b.height(), offset);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(toMetres(m.tx), toMetres(m.ty));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = static_cast<float>(density);
    fixture.friction = static_cast<float>(friction);
    fixture.restitution = static_cast<float>(bounce);
    return impl_->add(node, def, fixture);
}

bool PhysicsWorld::addSensorBox(const NodePtr& node, double w, double h, double density, double friction,
                                double bounce) {
    if (!node) return false;
    Affine m = node->contentTransform();
    b2PolygonShape shape = boxShape(w, h, b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(toMetres(m.tx), toMetres(m.ty));
    def.angle = static_cast<float>(std::atan2(m.b, m.a));
    // Contacts of sleeping bodies are not updated; a body moved by hand must stay awake.
    def.allowSleep = false;
    def.gravityScale = 0;  // it follows its object, never falls on its own
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.density = static_cast<float>(density);
    fixture.friction = static_cast<float>(friction);
    fixture.restitution = static_cast<float>(bounce);
    return impl_->add(node, def, fixture);
}

bool PhysicsWorld::hasBody(const Node* node) const { return impl_->find(node) != nullptr; }

void PhysicsWorld::setCollisionHandler(const Node* node, std::function<void(const Collision&)> h) {
    if (BodyRecord* record = impl_->find(node)) record->handler = std::move(h);
}

void PhysicsWorld::clearCollisionHandler(const Node* node) { setCollisionHandler(node, nullptr); }

void PhysicsWorld::removeBody(const Node* node) {
    if (impl_->world.IsLocked()) {
        impl_->pendingRemovals.push_back(node);
        return;
    }
    impl_->destroy(node);
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    for (const auto& entry : impl_->bodies)
        if (impl_->find(entry.first)) ++n;
    return n;
}

void PhysicsWorld::step(double dtMs) {
    impl_->syncToNodes();
    impl_->world.Step(static_cast<float>(std::max(dtMs, 0.0) / 1000.0), kVelocityIterations, kPositionIterations);
    std::vector<const Node*> pending;
    pending.swap(impl_->pendingRemovals);
    for (const Node* node : pending) impl_->destroy(node);
    impl_->deliverContacts();
}

std::shared_ptr<PhysicsWorld> Physics::createWorld(double gravityX, double gravityY) {
    auto world = std::make_shared<PhysicsWorld>(gravityX, gravityY);
    worlds_.push_back(world);
    return world;
}

void Physics::step(double dtMs) {
    std::vector<std::shared_ptr<PhysicsWorld>> live;
    for (const auto& w : worlds_)
        if (auto world = w.lock()) live.push_back(std::move(world));
    std::erase_if(worlds_, [](const std::weak_ptr<PhysicsWorld>& w) { return w.expired(); });
    // Held until every world has stepped: a collision handler may drop a world meanwhile.
    for (const auto& world : live) world->step(dtMs);
}

}  // namespace eng
