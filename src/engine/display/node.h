#pragma once
// The display tree. Every object is a Node; groups hold children and draw them in order
// (later children on top). Positions are content units; an object's own geometry is
// centred on its position (x, y), rotated clockwise by `rotation` degrees and scaled by
// xScale/yScale (negative mirrors). A group's children are placed relative to its origin.
//
// Ownership: a parent owns its children (shared_ptr). `removeSelf` detaches the object and
// everything below it for good: `removed()` turns true, handlers are dropped, and tweens,
// timers or listeners that still name it do nothing. Holders of a shared_ptr keep the
// memory valid, never the object on screen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.h"

namespace eng {

class Group;
struct TouchEvent;
struct TapEvent;
struct WheelEvent;
class Texture;

/// The display's own kinds of object; widgets built on them name themselves (typeName).
enum class NodeType { Group, Container, Image, Rect, Circle, Line, Text, Sprite };
const char* nodeTypeName(NodeType t);  ///< "group", "container", ... as the dump writes them

/// A greyscale mask on an object: white shows, black hides, outside the picture nothing
/// shows. Offset, rotation and scale are in the object's own frame, before its transform.
struct Mask {
    std::shared_ptr<Texture> texture;
    double x = 0, y = 0, rotation = 0, xScale = 1, yScale = 1;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeType t) : type_(t) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeType type() const { return type_; }
    /// The kind the tree dump writes: the type's name, or a widget's own ("button").
    virtual const char* typeName() const { return nodeTypeName(type_); }

    std::string id;          ///< "" when the object has none
    std::string screenName;  ///< set on a screen's root group
    std::string imagePath;   ///< asset path as requested (images, sprites, buttons)
    /// Free-form fields the app attaches ("path" of a thumbnail...).
    std::map<std::string, std::string> fields;

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;  ///< degrees, clockwise
    double alpha = 1;
    bool visible = true;
    double width = 0, height = 0;  ///< own size before scaling (groups: 0)

    std::shared_ptr<Mask> mask;  ///< optional
    /// The smallest width and height of the area that takes touches and taps, in content
    /// units: a small picture is hit in an invisible square this large about its middle.
    /// 0: the input's own smallest side (see Input::setMinHitSide); negative: its bounds.
    double minHitSide = 0;
    /// How far each side of the hit area lies beyond the content bounds (content units,
    /// negative: inside them), before the growth to the smallest side: an area that
    /// reaches to the screen's corner, grows away from a neighbour, or leaves out a
    /// picture's empty margin.
    struct HitMargins {
        double left = 0, top = 0, right = 0, bottom = 0;
    } hitMargins;

    /// Touch and tap handlers. Return true to stop the event; false lets it reach the
    /// objects beneath.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;
    /// Mouse-wheel handler (zoom, turn, scroll); same rule: true stops the event.
    std::function<bool(const WheelEvent&)> onWheel;

    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    /// Detaches this object (and its subtree) for good. Safe to call twice.
    void removeSelf();
    /// Moves this object to the top / bottom of its parent's children.
    void toFront();
    void toBack();

    /// Transform from this object's local frame to its parent's frame.
    Affine localTransform() const;
    /// Transform from this object's local frame to content coordinates.
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

    /// Axis-aligned bounds in content coordinates after every transform; for groups the
    /// union of their visible children. Not clipped by containers.
    virtual Bounds contentBounds() const;
    /// Where touches and taps hit it: its content bounds, grown about their middle to
    /// `minHitSide` (when 0: to `fallbackSide`) where they are smaller.
    Bounds hitBounds(double fallbackSide = 0) const;
    /// Own geometry in local coordinates (centred rectangle of width × height by default).
    virtual Bounds localBounds() const;

    /// Visible, alpha > 0 and attached, and so are all its ancestors.
    bool isShown() const;
    /// The effective alpha (own alpha multiplied down from the root).
    double worldAlpha() const;

    /// A token that expires when the object is removed: pass it as a Guard to timers.
    std::weak_ptr<const void> lifeToken() const { return token_; }

protected:
    friend class Group;
    virtual void markRemoved();
    NodeType type_;
    Group* parent_ = nullptr;
    bool removed_ = false;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

using NodePtr = std::shared_ptr<Node>;

class Group : public Node {
public:
    Group() : Node(NodeType::Group) {}
    explicit Group(NodeType t) : Node(t) {}
    /// Children that outlive their group (held elsewhere) are left without a parent.
    ~Group() override;

    /// Appends `child` on top (removing it from any previous parent first), though below
    /// the child kept on top, if there is one.
    void insert(NodePtr child);
    /// Inserts at `index` (0 = bottom); clamps to the valid range.
    void insertAt(size_t index, NodePtr child);
    /// Detaches `child` without marking it removed (used when re-parenting).
    NodePtr detach(Node* child);
    size_t numChildren() const { return children_.size(); }
    const NodePtr& child(size_t i) const { return children_[i]; }
    const std::vector<NodePtr>& children() const { return children_; }
    /// Index of `child` among the children, or -1.
    int indexOf(const Node* child) const;
    /// Keeps `child` above its siblings: later inserts and toFront() go beneath it. One
    /// child at a time; it ends when that child leaves the group or is removed.
    void keepOnTop(const NodePtr& child) { onTop_ = child; }

    Bounds contentBounds() const override;
    Bounds localBounds() const override;

protected:
    void markRemoved() override;
    std::vector<NodePtr> children_;

private:
    size_t topIndex(const Node* inserted) const;
    std::weak_ptr<Node> onTop_;
};
using GroupPtr = std::shared_ptr<Group>;

/// A group that clips its children (drawing and hit tests) to a width × height rectangle
/// centred on its origin.
class Container : public Group {
public:
    Container(double w, double h) : Group(NodeType::Container) {
        width = w;
        height = h;
    }
    Bounds contentBounds() const override;  ///< its clip rectangle's bounds
    Bounds localBounds() const override;
    /// The clip rectangle in content coordinates (axis-aligned).
    Bounds clipBounds() const;
};

/// A picture. `texture` may be shared by many images (the texture cache).
class Image : public Node {
public:
    Image() : Node(NodeType::Image) {}
    std::shared_ptr<Texture> texture;  ///< the picture drawn (a button swaps it while pressed)
    std::string resolvedFile;          ///< the file actually read (after the suffix rule)
};
using ImagePtr = std::shared_ptr<Image>;

class Rect : public Node {
public:
    Rect(double w, double h) : Node(NodeType::Rect) {
        width = w;
        height = h;
    }
    Color fill{1, 1, 1, 1};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
};
using RectPtr = std::shared_ptr<Rect>;

class Circle : public Node {
public:
    explicit Circle(double r) : Node(NodeType::Circle), radius(r) { width = height = 2 * r; }
    double radius;
    Color fill{1, 1, 1, 1};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
};
using CirclePtr = std::shared_ptr<Circle>;

/// A polyline; its points are relative to (x, y), the first point at (0, 0).
class Line : public Node {
public:
    Line() : Node(NodeType::Line) {}
    std::vector<Point> points;
    Color stroke{1, 1, 1, 1};
    double strokeWidth = 1;
    Bounds localBounds() const override;
};
using LinePtr = std::shared_ptr<Line>;

enum class TextAlign { Left, Center, Right };

/// Text set with a TrueType/OpenType font. Width/height are the box (or the rendered
/// size when no box is given). The renderer rasterises it at the screen's density.
class Text : public Node {
public:
    Text() : Node(NodeType::Text) {}
    std::string text;
    std::string fontFile;  ///< resolved font file; empty uses the fallback font
    double fontSize = 14;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
};
using TextPtr = std::shared_ptr<Text>;

/// A frame sequence on a sprite sheet.
struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  ///< frame indexes from 1
    double timeMs = 500;      ///< one pass through the frames
    int loopCount = 0;        ///< 0 = endless
};

/// An animated picture cut from a sheet of equal frames, numbered row by row from 1.
class Sprite : public Node {
public:
    Sprite() : Node(NodeType::Sprite) {}
    std::shared_ptr<Texture> sheet;
    int frameWidth = 0, frameHeight = 0;
    int frameCount = 0;
    std::vector<SpriteSequence> sequences;
    std::string sequence;  ///< current sequence name
    bool playing = false;
    double startMs = 0;  ///< clock time at which play() started
    /// Selects a sequence (frame 1 of it, stopped).
    void setSequence(const std::string& name);
    /// Starts playing from the sequence's first frame at clock time `nowMs`.
    void play(double nowMs) {
        playing = true;
        startMs = nowMs;
    }
    void pause() { playing = false; }
    /// Stops on the frame shown at `nowMs` (plain pause() shows the frame at stoppedIndex).
    void pause(double nowMs);
    /// Position within the current sequence shown while stopped (0 = its first frame).
    int stoppedIndex = 0;
    /// The sheet frame (from 1) shown at `nowMs`.
    int frameAt(double nowMs) const;
};
using SpritePtr = std::shared_ptr<Sprite>;

/// Safe downcast helpers.
template <class T>
std::shared_ptr<T> as(const NodePtr& n) {
    return std::dynamic_pointer_cast<T>(n);
}

}  // namespace eng
