// Copies of a template object: the tree, its transform and the components
// that can be copied, as new objects in play of their own.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HitRecord.h"
#include "engine/physics/Ray.h"
#include "engine/ui/LineDrawer.h"

namespace engine::test {
namespace {

class CopyObject : public EngineFixture {};

TEST_F(CopyObject, ACopyHasItsOwnTreeAndVolume) {
    SceneObject* original = nullptr;
    start([&](Scene& scene) {
        original = &scene.createObject("Part");
        original->setPosition({2, 0, 0});
        original->setLayer(5);
        original->addComponent<BoxCollider>(glm::vec3(1.0f));
        original->addComponent<LineDrawer>().width = 0.25f;
        scene.createObject("Tip", original).setLocalPosition({0, 1, 0});
    });
    SceneObject& holder = scene().createObject("Holder");
    holder.setPosition({10, 0, 0});
    SceneObject& copy = scene().copyObject(*original, &holder);
    copy.setPosition({6, 0, 0});
    step();

    EXPECT_EQ(copy.name(), "Part");
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_EQ(copy.layer(), 5);
    ASSERT_NE(copy.findChild("Tip"), nullptr);
    EXPECT_EQ(copy.findChild("Tip")->position(), glm::vec3(6, 1, 0));
    EXPECT_EQ(copy.getComponent<LineDrawer>()->width, 0.25f);
    EXPECT_EQ(original->position(), glm::vec3(2, 0, 0));

    // Both volumes are in the world, each where its own object stands.
    const HitRecord first = runtime().rayCast({{0, 0, 0}, {1, 0, 0}}, unbounded, 1u << 5);
    EXPECT_EQ(first.object, original);
    const HitRecord second = runtime().rayCast({{4, 0, 0}, {1, 0, 0}}, unbounded, 1u << 5);
    EXPECT_EQ(second.object, &copy);
}

}  // namespace
}  // namespace engine::test
