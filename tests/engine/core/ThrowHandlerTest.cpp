// The handling the wasm build's __cxa_throw runs in place of a catch: which
// handler a thrown type reaches, the status the program ends with, and a
// handler's own throw going to the handlers outside it. A throw is simulated
// here by calling ThrowHandler::handle as the wasm hook does.
#include "engine/core/ThrowHandler.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct BadLevel : BadInput {
    using BadInput::BadInput;
};
struct Unrelated {};
// Two bases: not along single inheritance, so no handler of a base takes it.
struct Mixed : std::runtime_error, Unrelated {
    Mixed() : std::runtime_error("mixed") {}
};

template <class Error>
void simulateThrow(const Error& error) {
    ThrowHandler::handle(&error, typeid(Error));
}

TEST(ThrowHandlerTest, DerivesFromFollowsSingleInheritance) {
    EXPECT_TRUE(ThrowHandler::derivesFrom(typeid(BadLevel), typeid(BadLevel)));
    EXPECT_TRUE(ThrowHandler::derivesFrom(typeid(BadLevel), typeid(BadInput)));
    EXPECT_TRUE(ThrowHandler::derivesFrom(typeid(BadLevel), typeid(std::exception)));
    EXPECT_TRUE(ThrowHandler::derivesFrom(typeid(std::out_of_range), typeid(std::exception)));
    EXPECT_FALSE(ThrowHandler::derivesFrom(typeid(BadInput), typeid(BadLevel)));
    EXPECT_FALSE(ThrowHandler::derivesFrom(typeid(Unrelated), typeid(std::exception)));
    EXPECT_FALSE(ThrowHandler::derivesFrom(typeid(int), typeid(std::exception)));
    EXPECT_FALSE(ThrowHandler::derivesFrom(typeid(Mixed), typeid(std::exception)));
}

TEST(ThrowHandlerTest, WithoutAHandlerForTheTypeHandleReturns) {
    const auto other = ThrowHandler::on<BadLevel>([](const BadLevel&) { return 9; });
    simulateThrow(BadInput("not a level"));
    simulateThrow(Unrelated{});
    SUCCEED();
}

TEST(ThrowHandlerDeathTest, TheInnermostHandlerOfTheTypeEndsTheProgram) {
    const auto run = [] {
        const auto outer =
            ThrowHandler::on<std::exception>([](const std::exception&) { return 1; });
        const auto inner = ThrowHandler::on<BadInput>([](const BadInput& error) {
            std::fprintf(stderr, "handled %s\n", error.what());
            return 2;
        });
        const auto unrelated = ThrowHandler::on<Unrelated>([](const Unrelated&) { return 5; });
        simulateThrow(BadLevel("size 0 0"));
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(2), "handled size 0 0");
}

TEST(ThrowHandlerDeathTest, AHandlerThatThrowsReachesTheHandlersOutsideIt) {
    const auto run = [] {
        const auto outer = ThrowHandler::on<std::exception>([](const std::exception& error) {
            std::fprintf(stderr, "outer %s\n", error.what());
            return 3;
        });
        const auto inner = ThrowHandler::on<BadInput>([](const BadInput& error) {
            // A second BadInput: the inner handler must not take its own throw.
            simulateThrow(BadInput(std::string("level: ") + error.what()));
            return 4;
        });
        simulateThrow(BadInput("cannot read"));
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "outer level: cannot read");
}

TEST(ThrowHandlerDeathTest, AGoneHandlerNoLongerHandles) {
    const auto run = [] {
        const auto outer = ThrowHandler::on<BadInput>([](const BadInput&) { return 6; });
        {
            const auto gone = ThrowHandler::on<BadInput>([](const BadInput&) { return 7; });
        }
        simulateThrow(BadInput("late"));
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(6), "");
}

}  // namespace
}  // namespace engine
