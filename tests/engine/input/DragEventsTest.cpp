// Drag events from the pointer routing: a drag event on every moved frame of
// a press with the pointer-event record, the end-of-drag call on release
// after a drag, and presses on screen-space colliders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/input/DragHandler.h"
#include "engine/input/EndDragHandler.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Camera.h"

namespace engine::test {
namespace {

// Puts presses, drags and ends of drag into one list, so a test can check their order as well as
// their records.
class DragRecorder : public Component, public DragHandler, public EndDragHandler {
public:
    struct Event {
        char kind;
        PointerEvent record;
    };
    void onDrag(const PointerEvent& event) override { events.push_back({'d', event}); }
    void onEndDrag(const PointerEvent& event) override { events.push_back({'e', event}); }
    // This call carries no pointer event, so the stored record is an empty one and only `kind` has
    // meaning.
    void onPointerDown() override { events.push_back({'p', {}}); }
    std::vector<Event> events;
};

class DragEvents : public EngineFixture {
protected:
    void startScene(int layer, glm::vec3 at) {
        start([=, this](Scene& scene) {
            SceneObject& camera = scene.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.setPosition({0, 0, -10});
            camera.addComponent<Camera>();
            SceneObject& target = scene.createObject("Target");
            target.setLayer(layer);
            target.setPosition(at);
            // On an ordinary layer the box is far larger than the view, so a press anywhere hits
            // it. On the screen-space layer the same numbers are pixels, and the box covers only
            // part of the screen.
            target.addComponent<BoxCollider>(glm::vec3(100.0f, 100.0f, 1.0f));
            recorder_ = &target.addComponent<DragRecorder>();
        });
    }
    DragRecorder* recorder_ = nullptr;
};

TEST_F(DragEvents, MovedFramesOfAPressBecomeDragEventsThenOneEndOfDrag) {
    startScene(0, {0, 0, 0});
    const glm::vec2 centre = runtime().screenSize() * 0.5f;
    press(centre);
    // Held without moving, so it gives no drag event. The repeated (10, 0) below gives none
    // either, which leaves one press, two drags and one end.
    dragTo(centre);
    dragTo(centre + glm::vec2(10, 0));
    dragTo(centre + glm::vec2(10, 0));
    dragTo(centre + glm::vec2(10, 25));
    release();
    const auto& events = recorder_->events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, 'p');
    EXPECT_EQ(events[1].kind, 'd');
    EXPECT_EQ(events[1].record.position, centre + glm::vec2(10, 0));
    EXPECT_EQ(events[1].record.pressPosition, centre);
    // The delta counts from the previous pointer position, not from the press: (10, 25) - (10, 0)
    // = (0, 25).
    EXPECT_EQ(events[2].record.delta, glm::vec2(0, 25));
    EXPECT_EQ(events[3].kind, 'e');
    EXPECT_EQ(events[3].record.position, centre + glm::vec2(10, 25));
    EXPECT_EQ(events[3].record.pressPosition, centre);
}

TEST_F(DragEvents, AReleaseWithoutMovementIsNoEndOfDrag) {
    startScene(0, {0, 0, 0});
    const glm::vec2 centre = runtime().screenSize() * 0.5f;
    press(centre);
    // A held frame at the same point does not start a drag, so the release is not an end of drag
    // and only the press is recorded.
    dragTo(centre);
    release();
    ASSERT_EQ(recorder_->events.size(), 1u);
}

// World units of the screen-space layer are pixels: the collider at pixel
// (200, 300) takes the press there, whatever the camera shows.
TEST_F(DragEvents, ScreenSpaceCollidersTakeThePressAtTheirPixels) {
    startScene(PointerRouter::screenSpaceLayer, {200, 300, 0});
    press({200, 300});
    release();
    // The middle of the screen, (540, 960), lies well away from the collider at (200, 300). This
    // press must miss, so the single recorded event is the first one.
    press(runtime().screenSize() * 0.5f);
    release();
    ASSERT_EQ(recorder_->events.size(), 1u);
    EXPECT_EQ(recorder_->events[0].kind, 'p');
}

}  // namespace
}  // namespace engine::test
