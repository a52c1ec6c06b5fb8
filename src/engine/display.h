#pragma once
// The display list: objects with a transform, containers with ordered children, pictures,
// solid rectangles, polygon shapes, frame clips, text fields and render textures.
// Objects are held by shared_ptr; a parent holds its children, a child knows its parent
// by plain pointer. Any change that alters what is drawn marks the stage for redrawing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geom.h"
#include "texture.h"

namespace eng {

class DisplayObject;
class Container;
class Stage;
class Renderer;
using DisplayPtr = std::shared_ptr<DisplayObject>;

// ---- events ----------------------------------------------------------------

namespace EventType {
inline constexpr const char* Touch = "touch";
inline constexpr const char* AddedToStage = "addedToStage";
inline constexpr const char* RemovedFromStage = "removedFromStage";
inline constexpr const char* Complete = "complete";  // a clip that reached its end
}  // namespace EventType

class Event {
  public:
    explicit Event(std::string type, bool bubbles = false)
        : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;
    std::string type;
    bool bubbles;
    DisplayObject* target = nullptr;         // where it was dispatched
    DisplayObject* currentTarget = nullptr;  // whose listener runs now
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;   // stage points
    DisplayObject* target = nullptr;  // the object that took "began"
};

// The game only ever reads the first touch; the platform gives exactly one.
class TouchEvent : public Event {
  public:
    TouchEvent() : Event(EventType::Touch, true) {}
    std::vector<Touch> touches;
    // Touches of this event whose target is `obj` or lies inside it.
    std::vector<Touch> getTouches(const DisplayObject* obj) const;
};

using ListenerId = std::uint64_t;

// ---- base object -----------------------------------------------------------

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    float x() const { return x_; }
    void setX(float v);
    float y() const { return y_; }
    void setY(float v);
    void setPosition(float x, float y);
    float pivotX() const { return pivotX_; }
    void setPivotX(float v);
    float pivotY() const { return pivotY_; }
    void setPivotY(float v);
    float scaleX() const { return scaleX_; }
    void setScaleX(float v);
    float scaleY() const { return scaleY_; }
    void setScaleY(float v);
    void setScale(float v) { setScaleX(v), setScaleY(v); }
    // Radians, kept in -pi..pi after every change.
    float rotation() const { return rotation_; }
    void setRotation(float radians);
    float alpha() const { return alpha_; }
    void setAlpha(float v);  // clamped to 0..1
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Size of the bounds in the parent's space; setting scales the object.
    float width() const;
    void setWidth(float w);
    float height() const;
    void setHeight(float h);

    Container* parent() const { return parent_; }
    Stage* stage() const;         // the stage this object is on, or null
    DisplayObject* root() const;  // topmost ancestor (itself when parentless)
    void removeFromParent();

    Matrix transformationMatrix() const;  // local to parent
    Matrix globalTransform() const;       // local to stage
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    virtual Rect localBounds() const;                 // in own coordinates
    Rect boundsIn(const DisplayObject* space) const;  // null: stage space

    // Topmost visible, touchable object under a point in this object's coordinates.
    virtual DisplayObject* hitTest(Point local);

    // Events. Listeners may add or remove listeners, or release objects, while running.
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> fn);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type = "");  // "" removes all
    bool hasEventListener(const std::string& type) const;
    // Runs this object's listeners, then (when the event bubbles and was not stopped) its
    // ancestors'.
    void dispatchEvent(Event& e);

    // Releases the object: drops its listeners; containers release their whole subtree.
    virtual void dispose();

    virtual void render(Renderer& r, const Matrix& parentToStage, float parentAlpha);

    static void markDirty();
    static bool takeDirty();  // true once after any change

  protected:
    friend class Container;
    virtual void onStageChanged(bool added);  // dispatches AddedToStage / RemovedFromStage

  private:
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    std::string name_;
    Container* parent_ = nullptr;
    struct Listener {
        ListenerId id;
        std::string type;
        std::shared_ptr<std::function<void(Event&)>> fn;
    };
    std::vector<Listener> listeners_;
};

// ---- container -------------------------------------------------------------

class Container : public DisplayObject {
  public:
    ~Container() override;
    // Adding an object that already has a parent moves it.
    void addChild(const DisplayPtr& child);
    void addChildAt(const DisplayPtr& child, int index);  // 0 is the bottom; clamped
    void removeChild(const DisplayPtr& child, bool dispose = false);
    void removeChild(DisplayObject* child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    int numChildren() const { return int(children_.size()); }
    DisplayPtr getChildAt(int index) const;               // null when out of range
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(const DisplayPtr& child, int index);
    bool contains(const DisplayObject* obj) const;  // itself or any descendant
    DisplayPtr getChildByName(const std::string& name) const;
    const std::vector<DisplayPtr>& children() const { return children_; }

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;
    void render(Renderer& r, const Matrix& parentToStage, float parentAlpha) override;

  protected:
    void onStageChanged(bool added) override;

  private:
    std::vector<DisplayPtr> children_;
};

// ---- leaves ----------------------------------------------------------------

// A picture of a texture or an atlas region.
class Image : public DisplayObject {
  public:
    explicit Image(TexturePtr tex);
    const TexturePtr& texture() const { return tex_; }
    // Keeps the current displayed size; call readjustSize() to take the new texture's.
    void setTexture(TexturePtr tex);
    void readjustSize();
    void setSmoothing(bool on);  // per picture; default on
    bool smoothing() const { return smoothing_; }
    // A picture without a transparent pixel: drawn at full alpha without blending, the same
    // to the eye and much cheaper for one that fills the screen. Default off.
    void setOpaque(bool on);
    bool opaque() const { return opaque_; }
    void setColor(std::uint32_t rgb);  // tint, 0xFFFFFF is none

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& r, const Matrix& parentToStage, float parentAlpha) override;

  private:
    TexturePtr tex_;
    float w_ = 0, h_ = 0;  // displayed size in own coordinates
    bool smoothing_ = true;
    bool opaque_ = false;
    std::uint32_t color_ = 0xFFFFFF;
};

// A solid rectangle.
class Quad : public DisplayObject {
  public:
    Quad(float w, float h, std::uint32_t rgb = 0xFFFFFF);
    void setColor(std::uint32_t rgb);
    std::uint32_t color() const { return color_; }
    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& r, const Matrix& parentToStage, float parentAlpha) override;

  private:
    float w_, h_;
    std::uint32_t color_;
};

// A filled polygon; tap regions use it invisible. containsStagePoint is the precise test
// through every container above; alpha and touchability play no part in it.
class Polygon : public DisplayObject {
  public:
    Polygon() = default;
    explicit Polygon(std::vector<Point> pts, std::uint32_t rgb = 0xFFFFFF);
    void setPoints(std::vector<Point> pts);
    void clear();  // a cleared polygon never matches
    const std::vector<Point>& points() const { return pts_; }
    void setFill(std::uint32_t rgb) {
        color_ = rgb;
        markDirty();
    }
    bool containsStagePoint(Point stagePoint) const;

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& r, const Matrix& parentToStage, float parentAlpha) override;

  private:
    std::vector<Point> pts_;
    std::uint32_t color_ = 0xFFFFFF;
};

// Something the animation clock advances every frame.
class Animatable {
  public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

// A frame-stepped clip from ordered frames.
class MovieClip : public Image, public Animatable {
  public:
    MovieClip(std::vector<TexturePtr> frames, float fps = 12);
    void play();
    void pause();
    void stop();  // pauses and goes back to frame 0
    bool isPlaying() const { return playing_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void setFps(float fps) { fps_ = fps; }
    int numFrames() const { return int(frames_.size()); }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int i);  // clamped
    void nextFrame();             // one step by hand, wrapping
    bool isComplete() const;      // not looping and on the last frame
    // Called once each time a non-looping play reaches its last frame (also dispatched
    // as EventType::Complete).
    std::function<void()> onComplete;
    void advanceTime(double seconds) override;

  private:
    std::vector<TexturePtr> frames_;
    float fps_;
    bool loop_ = true, playing_ = false;
    int current_ = 0;
    double time_ = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Registers a TTF file under a family name; text fields name fonts by family only.
void registerFont(const std::string& family, const std::string& ttfPath);
bool hasFont(const std::string& family);

// How a text field's text lies in its box at a pixel density (screen pixels per stage
// point): where its letters' ink falls, in the field's own points, and whether any of the
// text is lost to the box.
struct TextLayout {
    Rect ink;                  // empty when nothing is inked
    int lines = 0;             // lines laid out
    bool clipped = false;      // some ink crosses the box's edges
    bool cut = false;          // text left over once the box had no room for another line
    std::size_t examined = 0;  // characters looked at: never more than the box can show
    bool fits() const { return !clipped && !cut; }
};

// Text in a box, wrapped at the box width, aligned in both directions. A field lays out
// only the lines its box has room for (a line starting below the box is not laid out), so
// a text of any length costs no more than what the box shows.
class TextField : public DisplayObject {
  public:
    TextField(float w, float h, std::string text, std::string fontFamily = "", float size = 12,
              std::uint32_t rgb = 0x000000);
    ~TextField() override;
    void setText(std::string t);
    const std::string& text() const { return text_; }
    void setFont(std::string family);
    const std::string& font() const { return font_; }
    void setFontSize(float s);
    float fontSize() const { return size_; }
    void setColor(std::uint32_t rgb);
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    float boxWidth() const { return w_; }
    float boxHeight() const { return h_; }
    // Lays the text out as it is drawn at this density, without drawing it.
    TextLayout layout(float pixelScale = 1) const;
    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& r, const Matrix& parentToStage, float parentAlpha) override;

  private:
    float w_, h_;
    std::string text_, font_;
    float size_;
    std::uint32_t color_;
    HAlign h_align_ = HAlign::Center;
    VAlign v_align_ = VAlign::Center;
    std::uint64_t revision_ = 0;  // counts the changes to what is drawn
    void changed();
    struct Cache;
    std::unique_ptr<Cache> cache_;  // rendered text, rebuilt after a change
};

// A texture that display subtrees are drawn into; show it with an Image.
class RenderTexture {
  public:
    // w, h in stage points; scale multiplies the pixel size (never above 1 for snapshots).
    RenderTexture(Renderer& r, int w, int h, float scale = 1.0f);
    // Draws `obj` with its own transform relative to the stage (as if its parent were the
    // stage), after clearing to `argb` (transparent unless given).
    void draw(DisplayObject& obj, std::uint32_t argb = 0);
    const TexturePtr& texture() const { return tex_; }

  private:
    Renderer& r_;
    float scale_;
    TexturePtr tex_;
};

}  // namespace eng
