// Pointer press, drag and release calls on the pressed collider, and screen
// buttons that take the press from the board and click on a release inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widget.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using Frames = std::vector<long>;

// Screen points of a 1080x1920 screen under an orthographic camera of size 5
// at the origin's front: the centre shows "Board", `sidePoint` shows "Side".
const glm::vec2 centrePoint{540, 960};
// The view is 10 world units high over 1920 pixels, so one unit is 192 pixels. Side at (2, 3)
// therefore lands at 540 + 2 * 192 = 924 and 960 + 3 * 192 = 1536.
const glm::vec2 sidePoint{924, 1536};
// About (-2.3, -4.5) in world units, left of and below both Board and Side, so a ray through it
// meets no box.
const glm::vec2 emptyPoint{100, 100};

// Each box is a probe whose recorded calls are read back by name, and each button adds its name to
// `clicks`. A test can so tell whether a gesture went to the board or to a button.
class ButtonPointer : public EngineFixture {
protected:
    // `more` runs in the same setup after the boxes exist, so what it adds comes later in creation
    // order. The default is an empty function, hence the check before the call.
    void startBoard(std::function<void(Scene&)> more = {}) {
        start([&](Scene& scene) {
            SceneObject& eye = scene.createObject("Main Camera");
            eye.setTag("MainCamera");
            eye.setPosition({0, 0, -10});
            eye.addComponent<Camera>();
            addBox(scene, "Board", {0, 0, 0});
            // Shares Board's x and y but lies 15 units from the camera instead of 10, so a press
            // at the centre must choose the nearer box.
            addBox(scene, "Behind", {0, 0, 5});
            addBox(scene, "Side", {2, 3, 0});
            if (more) more(scene);
        });
    }

    void addBox(Scene& scene, const std::string& name, glm::vec3 position) {
        ProbeComponent& probe = addProbe(scene, name);
        probe.object().setPosition(position);
        probe.object().addComponent<BoxCollider>(glm::vec3(2.0f, 2.0f, 1.0f));
    }

    // A 400x200 button centred on the screen, counting its clicks.
    Button& addButton(Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
        Button& button = scene.createObject(name, parent).addComponent<Button>();
        // Anchored at the screen's middle, the button covers x 340 to 740 and y 860 to 1060. The
        // press limits used in the tests follow from these numbers.
        button.place({0.5f, 0.5f}, {400, 200});
        // `name` is captured by value because the callback runs long after this call has returned.
        button.onClick = [this, name] { clicks.push_back(name); };
        return button;
    }

    // Keeps the recorded order but drops the tick and lateTick entries, so an expected list need
    // not count how many frames the gesture took.
    std::vector<std::string> pointerCallsOf(std::string_view probe) const {
        std::vector<std::string> found;
        for (const std::string& call : callsOf(probe)) {
            if (call.starts_with("pointer")) found.push_back(call);
        }
        return found;
    }

    // startBoard does not empty this list, so a test that clicks more than once and compares again
    // has to clear it in between.
    std::vector<std::string> clicks;
};

TEST_F(ButtonPointer, DragAndReleaseGoToThePressedColliderWherever) {
    startBoard();
    // Read before the press, this is the number of the frame in which the press is handled. Every
    // later expectation counts from it.
    const long pressed = nextFrame();
    press(centrePoint);
    dragTo(sidePoint);
    step();
    dragTo(emptyPoint);
    dragTo(sidePoint);
    release();

    EXPECT_EQ(callsOf("Board", pressed), (Calls{"pointerDown", "tick", "lateTick"}));
    // The frame run by step() has no pointer movement and still gives a drag call. The three
    // dragTo calls and that step fill frames pressed + 1 to pressed + 4, and the release takes
    // pressed + 5.
    EXPECT_EQ(framesOf("Board", "pointerDrag"),
              (Frames{pressed + 1, pressed + 2, pressed + 3, pressed + 4}));
    EXPECT_EQ(framesOf("Board", "pointerUp"), (Frames{pressed + 5}));
    EXPECT_TRUE(pointerCallsOf("Side").empty());
    EXPECT_TRUE(pointerCallsOf("Behind").empty());
}

// The receiver is chosen at the press alone. Dragging onto Board afterwards does not make Board
// the target, and the release over it gives no pointerUp either.
TEST_F(ButtonPointer, PressOnNothingGivesNoCallsForTheWholeGesture) {
    startBoard();
    press(emptyPoint);
    dragTo(centrePoint);
    release();
    step();

    EXPECT_TRUE(pointerCallsOf("Board").empty());
    EXPECT_TRUE(pointerCallsOf("Side").empty());
}

// The second gesture must forget Board: its drag ends over Board's centre, yet the drag and the
// release still go to Side, which was pressed.
TEST_F(ButtonPointer, EachPressStartsAFreshGesture) {
    startBoard();
    press(centrePoint);
    release();
    press(sidePoint);
    dragTo(centrePoint);
    release();

    EXPECT_EQ(pointerCallsOf("Board"), (Calls{"pointerDown", "pointerUp"}));
    EXPECT_EQ(pointerCallsOf("Side"), (Calls{"pointerDown", "pointerDrag", "pointerUp"}));
}

TEST_F(ButtonPointer, PressedObjectDestroyedMidDragGetsNothingMore) {
    startBoard();
    press(centrePoint);
    // The object is destroyed between frames and still gets the pointerDrag of the next one. The
    // second drag and the release then reach neither it nor Side, though the pointer is over Side.
    scene().destroy(*scene().find("Board"));
    dragTo(sidePoint);
    dragTo(sidePoint);
    release();

    EXPECT_EQ(pointerCallsOf("Board"), (Calls{"pointerDown", "pointerDrag"}));
    EXPECT_TRUE(pointerCallsOf("Side").empty());
}

TEST_F(ButtonPointer, ButtonTakesThePressFromTheBoardBehindIt) {
    Button* button = nullptr;
    startBoard([&](Scene& scene) { button = &addButton(scene, "Play"); });
    press(centrePoint);
    EXPECT_TRUE(button->pressed());
    // The press only marks the button as pressed. The click comes with the release, here 50 pixels
    // off centre and well within the half width of 200.
    EXPECT_TRUE(clicks.empty());
    dragTo(centrePoint + glm::vec2(50, 0));
    release();

    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(clicks, (Calls{"Play"}));
    EXPECT_TRUE(pointerCallsOf("Board").empty());
}

TEST_F(ButtonPointer, ClickNeedsTheReleaseInsideTheButton) {
    // Each row presses the centre, follows `path` and releases at its last point, which alone
    // decides the click. Leaving the button and coming back still clicks. The offsets (199, 99)
    // and (0, 101) lie just inside and just outside the half size of 200 by 100.
    const struct {
        std::vector<glm::vec2> path;
        std::size_t clicks;
    } cases[] = {
        {{centrePoint}, 1},
        {{sidePoint}, 0},
        {{sidePoint, emptyPoint, centrePoint}, 1},
        {{centrePoint + glm::vec2(199, 99)}, 1},
        {{centrePoint + glm::vec2(0, 101)}, 0},
    };
    Button* button = nullptr;
    startBoard([&](Scene& scene) { button = &addButton(scene, "Play"); });

    for (const auto& row : cases) {
        // All rows share one scene and one button, so clicks of the row before must not be counted
        // again.
        clicks.clear();
        press(centrePoint);
        for (const glm::vec2 point : row.path) dragTo(point);
        release();
        EXPECT_EQ(clicks.size(), row.clicks)
            << "released at " << row.path.back().x << "," << row.path.back().y;
        EXPECT_FALSE(button->pressed());
    }
    EXPECT_TRUE(pointerCallsOf("Board").empty());
    EXPECT_TRUE(pointerCallsOf("Side").empty());
}

TEST_F(ButtonPointer, TopmostButtonUnderThePointerTakesThePress) {
    startBoard([&](Scene& scene) {
        addButton(scene, "Lower");
        addButton(scene, "Upper");
        SceneObject& panel = scene.createObject("Panel");
        // The panel covers the centre and comes after both buttons, but a plain widget does not
        // stop the press, so Upper still gets it.
        panel.addComponent<Widget>().place({0.5f, 0.5f}, {600, 600});
        Button& inPanel = addButton(scene, "InPanel", &panel);
        // Replaces the placement from addButton. The anchor is the panel's right edge at x = 540 +
        // 300 = 840, and the offset of -150 puts the centre at 690. The button spans 640 to 740,
        // clear of the first press at 540 and centred on the second at 540 + 150.
        inPanel.place({1.0f, 0.5f}, {100, 100}, {-150, 0});
    });
    press(centrePoint);
    release();
    EXPECT_EQ(clicks, (Calls{"Upper"}));

    // The panel's button, last in hierarchy order, lies over both others here.
    clicks.clear();
    press(centrePoint + glm::vec2(150, 0));
    release();
    EXPECT_EQ(clicks, (Calls{"InPanel"}));
}

// A button that cannot be pressed lets the press through to the board.
class ButtonOutOfPlay : public ButtonPointer, public ::testing::WithParamInterface<std::string> {};

TEST_P(ButtonOutOfPlay, PressReachesTheBoard) {
    startBoard([&](Scene& scene) {
        Button& button = addButton(scene, "Play");
        if (GetParam() == "inactive") button.object().setActive(false);
        if (GetParam() == "disabled") button.setEnabled(false);
        if (GetParam() == "not interactable") button.interactable = false;
        if (GetParam() == "parent inactive") {
            SceneObject& panel = scene.createObject("Panel");
            // The button itself stays active here. Only its new parent is switched off, so this
            // way checks that the parent's state counts too.
            button.object().setParent(&panel);
            panel.setActive(false);
        }
    });
    press(centrePoint);
    release();

    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(pointerCallsOf("Board"), (Calls{"pointerDown", "pointerUp"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonOutOfPlay,
                         ::testing::Values("inactive", "disabled", "not interactable",
                                           "parent inactive"),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in a parameter's test name, so "not
                             // interactable" becomes "notinteractable". GetParam() still returns
                             // the text with its spaces, which the comparisons in the test rely
                             // on.
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// The finder the script runner, the autoplayer and the tests click through
// answers the button a press at its centre reaches, and no other.
TEST_F(ButtonPointer, PressableButtonIsTheOneAPressAtItsCentreReaches) {
    // `arrange` runs once the target exists, so a window or cover it creates comes later and lies
    // over the target. `found` says whether the finder should still return the target.
    const struct {
        const char* what;
        std::function<void(Scene&, Button& target)> arrange;
        bool found;
    } cases[] = {
        {"free", [](Scene&, Button&) {}, true},
        {"inactive", [](Scene&, Button& target) { target.object().setActive(false); }, false},
        {"disabled", [](Scene&, Button& target) { target.setEnabled(false); }, false},
        {"not interactable", [](Scene&, Button& target) { target.interactable = false; }, false},
        {"under a modal panel",
         [](Scene& scene, Button&) {
             Widget& panel = scene.createObject("Window").addComponent<Widget>();
             panel.place({0.5f, 0.5f}, {800, 800});
             panel.blocksButtonsBelow = true;
         },
         false},
        {"beside a modal panel",
         [](Scene& scene, Button&) {
             Widget& panel = scene.createObject("Window").addComponent<Widget>();
             // Centred at 0.9 * 1920 = 1728 and 100 high, the panel spans y 1678 to 1778. The
             // target ends at 1060, so a blocking panel elsewhere on the screen must not hide it.
             panel.place({0.5f, 0.9f}, {800, 100});
             panel.blocksButtonsBelow = true;
         },
         true},
        {"centre covered by a later button",
         [this](Scene& scene, Button&) {
             // Covers only x 515 to 565 and y 935 to 985. Most of the target stays uncovered, but
             // the finder judges by the centre alone.
             addButton(scene, "Cover").place({0.5f, 0.5f}, {50, 50});
         },
         false},
    };
    for (const auto& row : cases) {
        Button* target = nullptr;
        startBoard([&](Scene& scene) {
            target = &addButton(scene, "Target");
            row.arrange(scene, *target);
        });
        EXPECT_EQ(runtime().pointer().pressableButton("Target"), row.found ? target : nullptr)
            << row.what;
        // Board exists and takes presses through its collider, but it has no Button, so the name
        // gives null in every row.
        EXPECT_EQ(runtime().pointer().pressableButton("Board"), nullptr) << row.what;
    }
}

TEST_F(ButtonPointer, PressableButtonPassesOverANamesakeOutOfReach) {
    Button* second = nullptr;
    startBoard([&](Scene& scene) {
        // The disabled namesake is created first, so a finder that stopped at the first matching
        // name would return null instead of going on to the second.
        addButton(scene, "Next").setEnabled(false);
        second = &addButton(scene, "Next");
        second->place({0.5f, 0.1f}, {400, 200});
    });
    EXPECT_EQ(runtime().pointer().pressableButton("Next"), second);
}

TEST_F(ButtonPointer, ButtonSwitchedOffWhilePressedDoesNotClick) {
    Button* button = nullptr;
    startBoard([&](Scene& scene) { button = &addButton(scene, "Play"); });
    press(centrePoint);
    // Switching the object off while it is held cancels the press: the release at the same point
    // gives no click, and pressed() does not stay true.
    button->object().setActive(false);
    release();

    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->pressed());
}

}  // namespace
}  // namespace engine::test
