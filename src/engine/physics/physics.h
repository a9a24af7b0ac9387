#pragma once
// A 2D physics world (Box2D 2.4). Bodies follow their display objects: before every step
// each body is moved to its object's content position and rotation. Collision "began"
// events are recorded inside Box2D's callback and delivered after the step, so handlers
// may remove bodies (their own included) freely.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/node.h"

namespace eng {

struct Collision {
    std::string phase = "began";
    NodePtr self, other;
};

class PhysicsWorld {
public:
    PhysicsWorld(double gravityX, double gravityY);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(double gx, double gy);
    /// A static body: the object's on-screen rectangle (content bounds' size) as its shape.
    bool addStaticRect(const NodePtr& node, double density = 0, double friction = 0, double bounce = 0);
    /// A dynamic sensor box of w × h content units centred on the object.
    bool addSensorBox(const NodePtr& node, double w, double h, double density = 1, double friction = 0,
                      double bounce = 0);
    bool hasBody(const Node* node) const;
    /// Collision handler of a body's object ("began" only). Replaces any earlier one.
    void setCollisionHandler(const Node* node, std::function<void(const Collision&)> h);
    void clearCollisionHandler(const Node* node);
    /// Removes the object's body; safe at any time, also inside a collision handler.
    void removeBody(const Node* node);
    size_t bodyCount() const;

    /// Engine use: sync bodies to their objects, step `dtMs`, deliver the recorded events.
    void step(double dtMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Keeps the live worlds and steps them once per frame.
class Physics {
public:
    /// A new world; the caller owns it, the engine steps it while it lives.
    std::shared_ptr<PhysicsWorld> createWorld(double gravityX = 0, double gravityY = 9.8);
    void step(double dtMs);

private:
    std::vector<std::weak_ptr<PhysicsWorld>> worlds_;
};

}  // namespace eng
