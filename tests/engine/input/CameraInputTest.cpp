// The camera's screen mapping: the ray through a screen point finds the
// collider drawn under that point, orthographic and perspective, moved and
// turned; world-to-screen and screen-to-ray agree with each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HitRecord.h"
#include "engine/ui/Camera.h"

namespace engine::test {
namespace {

constexpr std::uint32_t allLayers = 0xFFFFFFFFu;

struct CameraSetup {
    std::string name;
    bool orthographic;
    glm::vec3 position;
    glm::quat rotation;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the setup's
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const CameraSetup& setup) {
    return out << setup.name;
}

// glm takes w first, so this is the identity rotation, with the view along +z.
const glm::quat straight{1.0f, 0.0f, 0.0f, 0.0f};
// Looks down the world's -y axis, as a camera above a board on the x-z plane.
const glm::quat lookingDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
// angleAxis expects an axis of unit length, hence the normalize.
const glm::quat tilted = glm::angleAxis(glm::radians(25.0f), glm::normalize(glm::vec3(1, 2, 0.5f)));

// Box centres in the camera's own axes (right, up, along the view), all in view.
const std::vector<glm::vec3> boxesInView{{0.0f, 0.0f, 8.0f},
                                         {1.5f, 2.5f, 6.0f},
                                         {-2.0f, -3.0f, 10.0f},
                                         {2.0f, -4.0f, 12.0f},
                                         {-1.2f, 4.0f, 9.0f}};

// Runs each test once per camera setup. Box positions are given in the camera's axes, so one list
// of boxes serves every position, rotation and projection.
class CameraInput : public EngineFixture, public ::testing::WithParamInterface<CameraSetup> {
protected:
    // The main camera as the setup says, and a small box at each of `centres`
    // (camera axes), named Box0, Box1, ...
    void startScene(const std::vector<glm::vec3>& centres) {
        const CameraSetup setup = GetParam();
        start([&](Scene& scene) {
            SceneObject& eye = scene.createObject("Main Camera");
            eye.setTag("MainCamera");
            eye.setPosition(setup.position);
            eye.setRotation(setup.rotation);
            camera_ = &eye.addComponent<Camera>();
            camera_->orthographic = setup.orthographic;
            for (std::size_t i = 0; i < centres.size(); ++i) {
                const std::string name = "Box" + std::to_string(i);
                ProbeComponent& box = addProbe(scene, name);
                // Rotates first, then moves. With the camera at (3, 10, -2) looking down, the
                // centre (0, 0, 8) turns into (0, -8, 0) and ends at (3, 2, -2), eight units below
                // the camera.
                box.object().setPosition(setup.position + setup.rotation * centres[i]);
                box.object().addComponent<BoxCollider>(glm::vec3(0.5f));
            }
        });
    }

    Camera& camera() { return *camera_; }

    // Drops the depth that worldToScreenPoint returns in z and keeps the pixel position.
    glm::vec2 screenPointOf(const std::string& objectName) {
        const glm::vec3 screen = camera().worldToScreenPoint(scene().find(objectName)->position());
        return {screen.x, screen.y};
    }

private:
    // Null until startScene has run, so camera() may only be called after it. The component
    // belongs to the scene object and is not freed here.
    Camera* camera_ = nullptr;
};

TEST_P(CameraInput, RayThroughTheDrawnPointHitsThatCollider) {
    startScene(boxesInView);

    for (std::size_t i = 0; i < boxesInView.size(); ++i) {
        const std::string name = "Box" + std::to_string(i);
        const glm::vec2 point = screenPointOf(name);
        // Guards the box list itself, since a box out of view would prove nothing. The tightest
        // case is (1.5, 2.5, 6) in perspective, where the view reaches about 1.95 sideways and
        // 3.46 upwards.
        ASSERT_TRUE(point.x > 0 && point.x < 1080 && point.y > 0 && point.y < 1920) << name;
        const HitRecord hit =
            runtime().rayCast(camera().screenPointToRay(point), unbounded, allLayers);
        // Must stop the test on a miss, because the next line reads the hit object.
        ASSERT_TRUE(hit) << name;
        EXPECT_EQ(hit.object->name(), name);
    }
}

TEST_P(CameraInput, PointerPressReachesTheColliderDrawnUnderIt) {
    startScene(boxesInView);
    const glm::vec2 point = screenPointOf("Box3");

    press(point);
    release();

    // The press has to be the first frame after the start, since the calls are read from frame 1.
    // The release falls in the next frame and so is not in the list.
    EXPECT_EQ(callsOf("Box3", 1), (std::vector<std::string>{"pointerDown", "tick", "lateTick"}));
    for (const char* other : {"Box0", "Box1", "Box2", "Box4"}) {
        EXPECT_EQ(countOf(other, "pointerDown"), 0) << other;
    }
}

TEST_P(CameraInput, ScreenPointsSurviveTheRoundTripThroughTheRay) {
    startScene({});
    const glm::vec2 points[] = {{0, 0}, {1080, 1920}, {540, 960}, {100, 1700}, {900, 300}};

    for (const glm::vec2 point : points) {
        const Ray ray = camera().screenPointToRay(point);
        // Every point along one ray must map back to the same pixel. Trying several distances
        // catches a ray with a right origin but a wrong direction, which a single distance could
        // miss.
        for (const float distance : {1.0f, 7.5f, 40.0f}) {
            const glm::vec3 back = camera().worldToScreenPoint(ray.pointAt(distance));
            EXPECT_NEAR(back.x, point.x, 0.05f) << point.x << "," << point.y << " at " << distance;
            EXPECT_NEAR(back.y, point.y, 0.05f) << point.x << "," << point.y << " at " << distance;
        }
    }
}

TEST_P(CameraInput, DepthIsTheDistanceAlongTheView) {
    startScene({});
    const CameraSetup setup = GetParam();

    for (const glm::vec3 local : boxesInView) {
        const glm::vec3 screen =
            camera().worldToScreenPoint(setup.position + setup.rotation * local);
        // Depth is measured along the view axis, not as the straight distance to the camera. The
        // box at (2, -4, 12) must give 12, while its distance is about 12.8.
        EXPECT_NEAR(screen.z, local.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraInput,
    ::testing::Values(CameraSetup{"Orthographic", true, {0, 0, -10}, straight},
                      CameraSetup{"OrthographicLookingDown", true, {3, 10, -2}, lookingDown},
                      CameraSetup{"OrthographicTilted", true, {1, 2, -12}, tilted},
                      CameraSetup{"Perspective", false, {0, 0, -10}, straight},
                      CameraSetup{"PerspectiveLookingDown", false, {-1, 12, 4}, lookingDown},
                      CameraSetup{"PerspectiveTilted", false, {1, 2, -12}, tilted}),
    [](const auto& info) { return info.param.name; });

// Where the edges of the view fall for a 1080x1920 screen: the orthographic
// size is half the view's height, the field of view is vertical.
class CameraEdges : public EngineFixture {
protected:
    // The camera gets no MainCamera tag, as the tests that use this call its mapping directly.
    // start() runs the callback before it returns, so the pointer is set by the time it is
    // dereferenced.
    Camera& startCamera(bool orthographic) {
        Camera* camera = nullptr;
        start([&](Scene& scene) {
            SceneObject& eye = scene.createObject("Main Camera");
            eye.setPosition({0, 0, -10});
            camera = &eye.addComponent<Camera>();
            camera->orthographic = orthographic;
        });
        return *camera;
    }
};

TEST_F(CameraEdges, OrthographicViewSpansSizeTimesAspect) {
    const Camera& camera = startCamera(true);
    // 5 * 1080 / 1920 = 2.8125 world units from the middle to the side edge.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    // Screen (0, 0) is the lower left corner, and y grows upwards. The rows use depths from z = 0
    // to z = 20 to show that distance does not shift an orthographic point.
    const struct {
        glm::vec3 world;
        glm::vec2 screen;
    } cases[] = {{{0, 0, 0}, {540, 960}},
                 {{-halfWidth, -5, 0}, {0, 0}},
                 {{halfWidth, 5, 3}, {1080, 1920}},
                 {{halfWidth, -5, 20}, {1080, 0}}};

    for (const auto& row : cases) {
        const glm::vec3 screen = camera.worldToScreenPoint(row.world);
        EXPECT_NEAR(screen.x, row.screen.x, 1e-3f) << row.world.x << "," << row.world.y;
        EXPECT_NEAR(screen.y, row.screen.y, 1e-3f) << row.world.x << "," << row.world.y;
    }
    // The full height of twice the size, 10 units, is spread over 1920 pixels.
    EXPECT_NEAR(camera.worldUnitsPerPixel(), 10.0f / 1920.0f, 1e-7f);
}

TEST_F(CameraEdges, PerspectiveViewWidensWithDepth) {
    const Camera& camera = startCamera(false);
    // Half of a 60 degree vertical field of view. At depth 10 the view reaches about 5.77 up and
    // 3.25 to the side.
    const float halfHeightPerDepth = std::tan(glm::radians(30.0f));
    const float halfWidthPerDepth = halfHeightPerDepth * 1080.0f / 1920.0f;

    for (const float depth : {2.0f, 10.0f, 25.0f}) {
        // The camera stands at z = -10, so a point at `depth` in front of it has the world z depth
        // - 10. It is the upper right corner of the view and must map to (1080, 1920).
        const glm::vec3 corner{halfWidthPerDepth * depth, halfHeightPerDepth * depth, depth - 10};
        const glm::vec3 screen = camera.worldToScreenPoint(corner);
        EXPECT_NEAR(screen.x, 1080.0f, 1e-2f) << depth;
        EXPECT_NEAR(screen.y, 1920.0f, 1e-2f) << depth;
        EXPECT_NEAR(screen.z, depth, 1e-4f);
    }
    const Ray centre = camera.screenPointToRay({540, 960});
    EXPECT_NEAR(centre.origin.z, -10.0f, 1e-5f);
    // Normalised first, so the check concerns the direction only and not the length the ray
    // happens to have.
    EXPECT_NEAR(glm::normalize(centre.direction).z, 1.0f, 1e-6f);
}

TEST_F(CameraEdges, PressNeedsACameraTaggedMainCamera) {
    start([&](Scene& scene) {
        SceneObject& eye = scene.createObject("Untagged Camera");
        eye.setPosition({0, 0, -10});
        eye.addComponent<Camera>();
        addProbe(scene, "Box").object().addComponent<BoxCollider>();
    });
    press({540, 960});
    release();
    EXPECT_EQ(countOf("Box", "pointerDown"), 0);

    // The tag is set while the scene runs, and the very next press must find the camera without a
    // restart. The count covers the whole run, so 1 also confirms that the first press gave
    // nothing.
    scene().find("Untagged Camera")->setTag("MainCamera");
    press({540, 960});
    EXPECT_EQ(countOf("Box", "pointerDown"), 1);
}

}  // namespace
}  // namespace engine::test
