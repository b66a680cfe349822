/*
 * Tests the game's Lua bindings through a ScriptEnvironment built over a provider on which
 * registerScriptBindings and completeRegistration ran, with a world that has a TimeSystem and an
 * entity published as `player`. Each execute call returns the result lines of one chunk: a single
 * "success" when it ran, or one line of error text, which `contains` matches by substring. The
 * tests cover reading and setting the time of day, text errors for missing components and systems,
 * kept handles to entities and worlds that were destroyed, the instruction limit and read-only
 * shared tables, and the AI bindings on an entity given an AiComponent.
 */
#include "app/scripting/ScriptBindings.hpp"
#include "app/scripting/ScriptEnvironment.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/ecs/World.hpp"
#include "engine/resources/ResourceManager.hpp"
#include "engine/scripting/ScriptProvider.hpp"
#include "game/ai/AiComponent.hpp"
#include "game/ai/AiManager.hpp"
#include "game/combat/AttackManager.hpp"
#include "game/navigation/NavigationSystem.hpp"
#include "game/random/RandomNumberGenerator.hpp"
#include "game/time/TimeSystem.hpp"
#include "luabind/InstructionLimit.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::unique_ptr<orv::Entity> initialisedEntity() {
    auto entity = std::make_unique<orv::Entity>();
    entity->init();
    return entity;
}

using Lines = std::vector<std::string>;
// The whole result execute gives for a chunk that ran without error.
const Lines success{"success"};

// Requires exactly one line, so a result with several lines fails even when one of them holds the
// text.
bool contains(const Lines& lines, const std::string& part) {
    return lines.size() == 1 && lines[0].find(part) != std::string::npos;
}

// A world with a time system and a player in it, as the console sees a running game.
class ScriptBindingsTest : public ::testing::Test {
protected:
    // The bindings are registered and registration completed before the environment is built over
    // the provider; the player is published only once it is in the world.
    ScriptBindingsTest() {
        tarsk::registerScriptBindings(provider);
        provider.completeRegistration();
        scripts = std::make_unique<tarsk::ScriptEnvironment>(provider);
        time = world.registerSystem<tarsk::TimeSystem>();
        player = world.addEntity(initialisedEntity());
        scripts->setPlayer(player);
    }

    // Members are destroyed in reverse order: the world first, then the environment, then the
    // provider, so the provider outlives the environment built over it.
    orv::ScriptProvider provider;
    std::unique_ptr<tarsk::ScriptEnvironment> scripts;
    orv::World world;
    tarsk::TimeSystem* time = nullptr;
    const orv::Entity* player = nullptr;
};

TEST_F(ScriptBindingsTest, TheWorldsTimeOfDayIsReadAndSet) {
    // DayTime takes hour, minute and second, as the assertions that follow read them back.
    time->setDayTime(tarsk::DayTime(13, 25, 40));
    EXPECT_EQ(scripts->execute("hour = player:world():getTime().hour"), success);
    EXPECT_EQ(scripts->execute("assert(hour == 13)"), success);
    EXPECT_EQ(
        scripts->execute("local t = player:world():getTime(); assert(t.minute == 25 and t.second == 40)"),
        success);

    // getTime hands out a copy: only setTime changes the world.
    EXPECT_EQ(scripts->execute("t = player:world():getTime(); t.hour = 7"), success);
    EXPECT_EQ(time->getDayTime().getHour(), 13u);
    // setTime writes every field of the copy: hour 7 and minute 5 from the script, second 40 still
    // from the copy.
    EXPECT_EQ(scripts->execute("t.minute = 5; player:world():setTime(t)"), success);
    EXPECT_EQ(time->getDayTime().getHour(), 7u);
    EXPECT_EQ(time->getDayTime().getMinute(), 5u);
    EXPECT_EQ(time->getDayTime().getSecond(), 40u);

    // An hour of -1 is refused as a bad argument rather than stored.
    EXPECT_TRUE(contains(scripts->execute("t.hour = -1"), "bad argument"));
}

TEST_F(ScriptBindingsTest, MissingPiecesFailAsTextNotCrashes) {
    EXPECT_TRUE(contains(scripts->execute("player:d_abortSeekUntilArrive()"),
                         "Component does not exist. Typename: tarsk::AiComponent"));
    // The player's world has no NavigationSystem, so the path call fails naming that system.
    scripts->getEnvironment().set("here", sf::Vector2f(0.f, 0.f));
    EXPECT_TRUE(contains(scripts->execute("player:world():d_findGoodPath(here, here, player)"),
                         "System does not exist. SystemName: tarsk::NavigationSystem"));

    // A world without a TimeSystem, to see getTime fail as text.
    orv::World bare;
    const orv::Entity* stray = bare.addEntity(initialisedEntity());
    scripts->setCamera(stray);
    EXPECT_TRUE(contains(scripts->execute("camera:world():getTime()"),
                         "System does not exist. SystemName: tarsk::TimeSystem"));
    scripts->clearCamera();

    // An entity never added to a world: world() gives nil instead of failing.
    orv::Entity homeless;
    scripts->setCamera(&homeless);
    EXPECT_EQ(scripts->execute("assert(camera:world() == nil)"), success);
    scripts->clearCamera();
}

TEST_F(ScriptBindingsTest, PathsComeBackFromTheNavigationSystem) {
    orv::World navigable;
    navigable.registerSystem<tarsk::NavigationSystem>();
    const orv::Entity* agent = navigable.addEntity(initialisedEntity());
    scripts->setCamera(agent);
    scripts->getEnvironment().set("from", sf::Vector2f(1.f, 1.f));
    scripts->getEnvironment().set("to", sf::Vector2f(4.f, 2.f));
    // Without a mesh there is nothing to search: the path is invalid and empty.
    EXPECT_EQ(scripts->execute("path = camera:world():d_findGoodPath(from, to, camera)"), success);
    EXPECT_EQ(scripts->execute("assert(path:isValid() == false and #path:getPath() == 0)"), success);
    scripts->clearCamera();
}

TEST_F(ScriptBindingsTest, KeptEntitiesAndWorldsThatDiedRaiseInsteadOfReachingFreedMemory) {
    auto doomed = std::make_unique<orv::World>();
    doomed->registerSystem<tarsk::TimeSystem>();
    const orv::Entity* frog = doomed->addEntity(initialisedEntity());
    scripts->setCamera(frog);
    ASSERT_EQ(scripts->execute("keepFrog = camera keepWorld = camera:world() keepPlayer = player"), success);
    scripts->clearCamera();

    // The player dies: its world removes and deletes it, as at the end of a frame.
    world.markForRemoval(player);
    world.removeMarkedEntities();
    scripts->clearPlayer();
    EXPECT_TRUE(contains(scripts->execute("keepPlayer:world()"), "entity no longer exists"));
    EXPECT_TRUE(contains(scripts->execute("keepPlayer:d_abortSeekUntilArrive()"), "entity no longer exists"));
    // The frog still lives, and its world compares equal to the handle kept earlier.
    EXPECT_EQ(scripts->execute("assert(keepFrog:world() == keepWorld)"), success);

    // Destroying the world also destroys the frog in it, so both kept handles now raise; tostring
    // still works on a dead world handle.
    doomed.reset();
    EXPECT_TRUE(contains(scripts->execute("keepWorld:getTime()"), "world no longer exists"));
    EXPECT_TRUE(contains(scripts->execute("keepFrog:world()"), "entity no longer exists"));
    EXPECT_EQ(scripts->execute("assert(tostring(keepWorld) ~= nil)"), success);
}

TEST_F(ScriptBindingsTest, ALineCannotHurtTheGameOrOtherLines) {
    // A line that never ends is stopped; the next one runs.
    EXPECT_EQ(scripts->execute("while true do end"), Lines{lua::InstructionLimit::exhaustedText});
    EXPECT_EQ(scripts->execute("n = 0 for i = 1, 10 do n = n + i end assert(n == 55)"), success);
    // Precompiled code never loads.
    EXPECT_EQ(
        scripts->execute("local f, why = load(string.dump(function() end)) assert(f == nil) error(why, 0)"),
        Lines{"binary chunks are not loaded"});
    // The shared tables stay as they are for every script.
    for (const char* change : {"game.Vec2f.x = 1", "game.Vec2f = nil", "game.DayTime.hour = nil",
                               "string.rep = nil", "_G.tostring = nil", "rawset(game, 'Vec2f', 1)"})
        EXPECT_NE(scripts->execute(change), success) << change;
    scripts->getEnvironment().set("here", sf::Vector2f(1.5f, 2.f));
    EXPECT_EQ(scripts->execute("assert(here.x == 1.5 and game.Vec2f ~= nil and tostring(1) == '1')"),
              success);
}

// Adds an entity with an AiComponent, owned by the fixture and in no world, published as `camera`,
// and a `target` point.
class ScriptAiBindingsTest : public ScriptBindingsTest {
protected:
    ScriptAiBindingsTest() {
        // The AI manager reads from a temporary folder, with a generator seeded by 7 so its draws
        // repeat.
        library = std::make_unique<tarsk::AiManager>(resources, random, attacks, folder.path());
        auto entity = std::make_unique<orv::Entity>();
        ai = entity->addComponent<tarsk::AiComponent>(std::nullopt, *library);
        frog = std::move(entity);
        scripts->setCamera(frog.get());
        scripts->getEnvironment().set("target", sf::Vector2f(3.f, 4.f));
    }
    // The destructor body runs before the members are destroyed, so the camera is unpublished
    // while the frog still exists.
    ~ScriptAiBindingsTest() override { scripts->clearCamera(); }

    testsupport::TempFolder folder;
    orv::ResourceManager resources;
    tarsk::RandomNumberGenerator random{7u};
    tarsk::AttackManager attacks;
    std::unique_ptr<tarsk::AiManager> library;
    std::unique_ptr<orv::Entity> frog;
    tarsk::AiComponent* ai = nullptr;
};

// Two accepted forms: a target alone, or a target and a number.
TEST_F(ScriptAiBindingsTest, SeekingIsStartedAndAbortedThroughEitherForm) {
    EXPECT_EQ(scripts->execute("camera:d_seekUntilArrive(target)"), success);
    EXPECT_TRUE(ai->isSeekingUntilArrive());
    EXPECT_EQ(scripts->execute("camera:d_abortSeekUntilArrive()"), success);
    EXPECT_FALSE(ai->isSeekingUntilArrive());
    EXPECT_EQ(scripts->execute("camera:d_seekUntilArrive(target, 1.5)"), success);
    EXPECT_TRUE(ai->isSeekingUntilArrive());
}

TEST_F(ScriptAiBindingsTest, OtherArgumentsMatchNoForm) {
    const std::string noMatch =
        "sol: no matching function call takes this number of arguments and the specified types";
    // No arguments, two plain numbers, or a string as the second argument each match neither form,
    // and none of them starts seeking.
    EXPECT_TRUE(contains(scripts->execute("camera:d_seekUntilArrive()"), noMatch));
    EXPECT_TRUE(contains(scripts->execute("camera:d_seekUntilArrive(1, 2)"), noMatch));
    EXPECT_TRUE(contains(scripts->execute("camera:d_seekUntilArrive(target, 'far')"), noMatch));
    EXPECT_FALSE(ai->isSeekingUntilArrive());
}

TEST_F(ScriptAiBindingsTest, PathsAreFollowedFromAListOfPoints) {
    scripts->getEnvironment().set("start", sf::Vector2f(1.f, 2.f));
    EXPECT_EQ(scripts->execute("camera:d_followPath({start, target})"), success);
    const auto& path = ai->getSteering().getPath();
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->size(), 2u);
    EXPECT_EQ((*path)[0], sf::Vector2f(1.f, 2.f));
    EXPECT_EQ((*path)[1], sf::Vector2f(3.f, 4.f));
    // A list holding a number where a point is expected is refused as a bad argument.
    EXPECT_TRUE(contains(scripts->execute("camera:d_followPath({target, 3})"), "bad argument"));
}

} // namespace
