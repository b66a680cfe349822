/*
 * Tests a spawner component and system running in a world. Each frame the system takes game time
 * from a time system and adds it to each spawner's elapsed clock. When the interval passes and the
 * spawner is below its limit, it rolls the probability and asks a factory callback for entities
 * placed within the radius. On its first update a spawner fills up to its limit whatever the
 * probability. Spawned entities are tracked until they leave the world, and a full spawner
 * restarts its wait when one leaves. A factory or world failure stops that spawner with one
 * printed line, and settings round-trip through JSON with the interval in milliseconds.
 */
#include "engine/common/JsonError.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/ecs/World.hpp"
#include "engine/transform/TransformationComponent.hpp"
#include "game/random/RandomNumberGenerator.hpp"
#include "game/spawner/SpawnerComponent.hpp"
#include "game/spawner/SpawnerSystem.hpp"
#include "game/time/TimeSystem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using tarsk::SpawnerComponent;
using tarsk::SpawnerSettings;
using tarsk::SpawnerSystem;

namespace {

const std::string Frog = "FROG";
const std::string Sapling = "SAPLING";

// One frog per event, within 3 units of the spawner; probability and limit change per test, and
// the interval defaults to ten game minutes.
SpawnerSettings frogSettings(float probability, int limit, sf::Time interval = sf::seconds(600.f)) {
    SpawnerSettings settings;
    settings.entityIdToSpawn = Frog;
    settings.timeBetweenSpawnEvents = interval;
    settings.spawnProbability = probability;
    settings.spawnCount = 1;
    settings.spawnRadius = 3.f;
    settings.maxConcurrentlySpawnedEntities = limit;
    return settings;
}

class SpawnerTest : public ::testing::Test {
protected:
    // The spawner system needs a time system in the world when initSystems runs, so both are
    // registered before it.
    SpawnerTest() {
        time = world.registerSystem<tarsk::TimeSystem>();
        system =
            world.registerSystem<SpawnerSystem>([this](const std::string& id) { return make(id); }, random);
        world.initSystems();
    }

    // Frogs are bare positioned entities; saplings spawn frogs themselves.
    std::unique_ptr<orv::Entity> make(const std::string& id) {
        // Records every id requested, including ones that then throw, so tests can count factory
        // calls.
        made.push_back(id);
        auto entity = std::make_unique<orv::Entity>();
        entity->addComponent<orv::TransformationComponent>();
        // A sapling carries its own spawner with probability 1 and limit 1. Any id other than the
        // two throws out_of_range, with the text the failure test expects in the printed line.
        if (id == Sapling)
            entity->addComponent<SpawnerComponent>(frogSettings(1.f, 1));
        else if (id != Frog)
            throw std::out_of_range("invalid map<K, T> key");
        return entity;
    }

    SpawnerComponent* addSpawner(SpawnerSettings settings, sf::Vector2f at = {0.f, 0.f}) {
        auto entity = std::make_unique<orv::Entity>();
        entity->addComponent<orv::TransformationComponent>()->setPositionXY(at);
        auto* spawner = entity->addComponent<SpawnerComponent>(std::move(settings));
        // init runs before the entity joins the world, and a spawner without a transform would
        // throw here.
        entity->init();
        // Remembers the last spawner's entity for tests that remove it.
        spawnerEntity = world.addEntity(std::move(entity));
        return spawner;
    }

    // One frame of the given real duration; game time runs 96 times faster.
    void frame(sf::Time real) {
        time->setFrameTime(real);
        world.update();
    }

    // One frame long enough in game time to reach the next spawn event.
    void event() { frame(sf::seconds(600.f / 96.f)); }

    // The returned entities are discarded, so they are destroyed.
    void removeFromWorld(const orv::Entity* entity) { world.removeEntities({entity}); }

    // Fixed seed, so the random draws repeat from run to run.
    tarsk::RandomNumberGenerator random{7u};
    // random is declared first, so it is still alive while the world and its systems are
    // destroyed.
    orv::World world;
    tarsk::TimeSystem* time = nullptr;
    SpawnerSystem* system = nullptr;
    const orv::Entity* spawnerEntity = nullptr;
    std::vector<std::string> made;
};

TEST_F(SpawnerTest, FirstUpdateFillsUpToTheLimitWhateverTheProbability) {
    SpawnerComponent* spawner = addSpawner(frogSettings(0.f, 6), {10.f, -4.f});
    EXPECT_TRUE(spawner->isInitialSpawnPending());

    // One 16 ms frame is far short of the interval, yet the initial fill makes six frogs even at
    // probability 0.
    frame(sf::milliseconds(16));

    EXPECT_FALSE(spawner->isInitialSpawnPending());
    ASSERT_EQ(spawner->getTracked().size(), 6u);
    // Seven: the six frogs plus the spawner's own entity.
    EXPECT_EQ(world.getEntityCount(), 7u);
    EXPECT_EQ(made, std::vector<std::string>(6, Frog));
    for (const orv::Entity* frog : spawner->getTracked()) {
        EXPECT_TRUE(world.contains(frog));
        const sf::Vector3f p = frog->getComponent<orv::TransformationComponent>()->getPosition();
        // Each frog lies within the 3-unit radius of (10, -4), allowing a small float tolerance.
        EXPECT_LE(std::hypot(p.x - 10.f, p.y + 4.f), 3.f + 1e-4f);
    }
}

TEST_F(SpawnerTest, EventsFollowGameTimeAndSpawnWhileBelowTheLimit) {
    SpawnerComponent* spawner = addSpawner(frogSettings(1.f, 2));
    frame(sf::milliseconds(16));
    ASSERT_EQ(spawner->getTracked().size(), 2u);
    // Index 0 is removed twice because each removal untracks a frog and shifts the other one down.
    removeFromWorld(spawner->getTracked()[0]);
    removeFromWorld(spawner->getTracked()[0]);
    ASSERT_TRUE(spawner->getTracked().empty());

    // Ten game minutes are 6.25 real seconds.
    frame(sf::seconds(6.f));
    EXPECT_EQ(spawner->getTracked().size(), 0u);
    // 6.25 real seconds times 96 is 600 game seconds, so the event fires and the clock restarts at
    // zero.
    frame(sf::seconds(0.25f));
    EXPECT_EQ(spawner->getTracked().size(), 1u);
    EXPECT_EQ(spawner->getElapsed(), sf::Time::Zero);
    event();
    EXPECT_EQ(spawner->getTracked().size(), 2u);
}

TEST_F(SpawnerTest, LeavingAFullSpawnerRestartsTheWait) {
    SpawnerComponent* spawner = addSpawner(frogSettings(1.f, 2));
    frame(sf::milliseconds(16));
    // At the limit time keeps adding up without an event.
    frame(sf::seconds(20.f));
    EXPECT_GT(spawner->getElapsed(), sf::seconds(600.f));
    EXPECT_EQ(spawner->getTracked().size(), 2u);

    const orv::Entity* first = spawner->getTracked()[0];
    const orv::Entity* second = spawner->getTracked()[1];
    removeFromWorld(first);
    // Leaving from full resets the clock, so the next event is a whole interval away.
    EXPECT_EQ(spawner->getElapsed(), sf::Time::Zero);
    EXPECT_EQ(spawner->getTracked(), std::vector<const orv::Entity*>{second});

    // 6 real seconds are 576 game seconds, short of 600.
    frame(sf::seconds(6.f));
    EXPECT_EQ(spawner->getTracked().size(), 1u);
    frame(sf::seconds(0.25f));
    EXPECT_EQ(spawner->getTracked().size(), 2u);

    // Below the limit a leaving entity does not touch the clock.
    removeFromWorld(spawner->getTracked()[0]);
    frame(sf::seconds(1.f));
    removeFromWorld(spawner->getTracked()[0]);
    // The first removal, from full, zeroed the clock; one real second then added 96 game seconds,
    // and the second removal, from below the limit, kept them.
    EXPECT_EQ(spawner->getElapsed(), sf::seconds(96.f));
}

TEST_F(SpawnerTest, ProbabilityDecidesEachEventAndTheClockRestartsEitherWay) {
    SpawnerComponent* never = addSpawner(frogSettings(0.f, 1));
    frame(sf::milliseconds(16));
    removeFromWorld(never->getTracked()[0]);
    for (int i = 0; i < 20; ++i) {
        event();
        // At probability 0 nothing spawns, yet every event still zeroes the clock.
        EXPECT_EQ(never->getElapsed(), sf::Time::Zero);
    }
    EXPECT_TRUE(never->getTracked().empty());
    // The one entity made came from the initial fill.
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(SpawnerTest, CountIsNotCappedWithinOneEvent) {
    SpawnerSettings settings = frogSettings(1.f, 6);
    settings.spawnCount = 3;
    SpawnerComponent* spawner = addSpawner(settings);
    frame(sf::milliseconds(16));
    // Removing one leaves 5 tracked, below the limit of 6.
    removeFromWorld(spawner->getTracked()[2]);
    ASSERT_EQ(spawner->getTracked().size(), 5u);

    event();
    // The event spawns all three, giving 8 and passing the limit of 6: the limit is checked before
    // an event, not per entity.
    EXPECT_EQ(spawner->getTracked().size(), 8u);
    EXPECT_EQ(world.getEntityCount(), 9u);
}

TEST_F(SpawnerTest, EntityThatTravelsOnIsUntrackedOnceAndMayLeaveAgain) {
    SpawnerComponent* spawner = addSpawner(frogSettings(0.f, 2));
    frame(sf::milliseconds(16));
    const orv::Entity* frog = spawner->getTracked()[0];

    orv::World elsewhere;
    std::vector<std::unique_ptr<orv::Entity>> taken = world.removeEntities({frog});
    // Leaving the first world untracks the frog.
    EXPECT_EQ(spawner->getTracked().size(), 1u);
    elsewhere.addEntities(std::move(taken));
    // A second leave, from another world, finds nothing to untrack and does not throw.
    EXPECT_NO_THROW(elsewhere.removeEntities({frog}));
    EXPECT_EQ(spawner->getTracked().size(), 1u);
}

TEST_F(SpawnerTest, SpawnedSpawnersJoinTheSystemAndStartNextFrame) {
    SpawnerSettings settings = frogSettings(0.f, 2);
    settings.entityIdToSpawn = Sapling;
    addSpawner(settings);

    frame(sf::milliseconds(16));
    // The first frame's initial fill makes two saplings even at probability 0.
    EXPECT_EQ(made, (std::vector<std::string>{Sapling, Sapling}));
    // Three spawners: the original plus the two saplings, which joined as they arrived.
    EXPECT_EQ(system->getSpawners().size(), 3u);

    frame(sf::milliseconds(16));
    // Each sapling makes its own initial fill of one frog on the following frame.
    EXPECT_EQ(made, (std::vector<std::string>{Sapling, Sapling, Frog, Frog}));
}

TEST_F(SpawnerTest, RemovedSpawnersAreNoLongerUpdated) {
    SpawnerComponent* spawner = addSpawner(frogSettings(1.f, 1));
    const orv::Entity* owner = spawnerEntity;
    EXPECT_EQ(system->getSpawners(), std::vector<const orv::Entity*>{owner});
    // Keeping gone keeps the entity alive, so spawner still points at a live component for the
    // checks below.
    auto gone = world.removeEntities({owner});
    EXPECT_TRUE(system->getSpawners().empty());
    frame(sf::milliseconds(16));
    EXPECT_TRUE(made.empty());
    // The initial fill never ran, since the system no longer updates this spawner.
    EXPECT_TRUE(spawner->isInitialSpawnPending());
}

TEST_F(SpawnerTest, SpawnedEntitiesOutliveTheirSpawnerUntracked) {
    addSpawner(frogSettings(0.f, 2));
    frame(sf::milliseconds(16));
    world.removeEntities({spawnerEntity});
    // The two frogs stay in the world after their spawner has left and been destroyed.
    ASSERT_EQ(world.getEntityCount(), 2u);
    const orv::Entity* frog = world.getEntities().front().get();
    // A frog leaving afterwards must not throw, even though its spawner is gone.
    EXPECT_NO_THROW(world.removeEntities({frog}));
}

TEST_F(SpawnerTest, AnEntityThatCannotBeMadeStopsTheSpawnerAndTheGameGoesOn) {
    SpawnerSettings settings = frogSettings(1.f, 3);
    settings.entityIdToSpawn = "NOTHING";
    addSpawner(settings);
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(frame(sf::milliseconds(16)));
    // The event after the failure does not call the factory again, as made holds a single entry.
    EXPECT_NO_THROW(event());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "spawner stopped: cannot spawn \"NOTHING\": invalid map<K, T> key\n");
    EXPECT_EQ(made, std::vector<std::string>{"NOTHING"});
    // Only the spawner's entity is in the world.
    EXPECT_EQ(world.getEntities().size(), 1u);
}

TEST_F(SpawnerTest, AnEntityTheWorldRefusesStopsTheSpawnerAndTheGameGoesOn) {
    addSpawner(frogSettings(1.f, 3));
    // As the physics system refuses a body it cannot simulate.
    world.getEntitiesArrivingSignal().connect(
        [](const std::vector<const orv::Entity*>&) { throw std::runtime_error("no body for it"); });
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(frame(sf::milliseconds(16)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "spawner stopped: cannot spawn \"FROG\": no body for it\n");
    // The factory ran once, and the world's arrival signal refused the frog, which did not stay.
    EXPECT_EQ(made, std::vector<std::string>{Frog});
    EXPECT_EQ(world.getEntities().size(), 1u);
}

TEST(SpawnerPlacementTest, OffsetPointsAlongTheAngleAtTheDrawnDistance) {
    // Angle 0 points along +x: (1, 1) moved 2 along x gives (3, 1).
    const sf::Vector2f east = SpawnerComponent::spawnPosition({1.f, 1.f}, 2.f, 0.f);
    EXPECT_NEAR(east.x, 3.f, 1e-5f);
    EXPECT_NEAR(east.y, 1.f, 1e-5f);
    // 90 points along +y, so angles are in degrees.
    const sf::Vector2f down = SpawnerComponent::spawnPosition({0.f, 0.f}, 2.5f, 90.f);
    EXPECT_NEAR(down.x, 0.f, 1e-5f);
    EXPECT_NEAR(down.y, 2.5f, 1e-5f);
    const sf::Vector2f west = SpawnerComponent::spawnPosition({0.f, 0.f}, 1.f, 180.f);
    EXPECT_NEAR(west.x, -1.f, 1e-5f);
    // Distance 0 leaves the centre unchanged, whatever the angle.
    const sf::Vector2f centre = SpawnerComponent::spawnPosition({4.f, 5.f}, 0.f, 33.f);
    EXPECT_EQ(centre, sf::Vector2f(4.f, 5.f));
    // A spawner at the world's edge places at the edge, where its world takes the entity.
    EXPECT_EQ(SpawnerComponent::spawnPosition({999999.f, -999999.f}, 3.f, 0.f),
              sf::Vector2f(1e6f, -999999.f));
}

TEST(SpawnerSetupTest, SpawnerNeedsATransformAndTheSystemATimeSystem) {
    orv::Entity entity;
    entity.addComponent<SpawnerComponent>(SpawnerSettings{});
    // A spawner without a TransformationComponent throws logic_error on init.
    EXPECT_THROW(entity.init(), std::logic_error);

    tarsk::RandomNumberGenerator random(1u);
    orv::World world;
    world.registerSystem<SpawnerSystem>([](const std::string&) { return std::make_unique<orv::Entity>(); },
                                        random);
    try {
        // initSystems throws logic_error carrying the world's missing-system message.
        world.initSystems();
        FAIL() << "a spawner system without a time system must not start";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("System does not exist. SystemName: ", 0), 0u);
    }
}

TEST(SpawnerJsonTest, RecordRoundTripsWithTheIntervalInMilliseconds) {
    const nlohmann::json record = {{"entityIdToSpawn", "entity_internal_ENEMY_FROG"},
                                   {"timeBetweenSpawnEvents", 600000},
                                   {"spawnProbability", 0.25},
                                   {"spawnCount", 2},
                                   {"spawnRadius", 3.5},
                                   {"maxConcurrentlySpawnedEntities", 4}};
    auto spawner = SpawnerComponent::fromJson(record);
    const SpawnerSettings& settings = spawner->getSettings();
    EXPECT_EQ(settings.entityIdToSpawn, "entity_internal_ENEMY_FROG");
    // 600000 milliseconds are read as 600 seconds.
    EXPECT_EQ(settings.timeBetweenSpawnEvents, sf::seconds(600.f));
    EXPECT_FLOAT_EQ(settings.spawnProbability, 0.25f);
    EXPECT_EQ(settings.spawnCount, 2);
    EXPECT_FLOAT_EQ(settings.spawnRadius, 3.5f);
    EXPECT_EQ(settings.maxConcurrentlySpawnedEntities, 4);
    EXPECT_TRUE(spawner->isInitialSpawnPending());

    const nlohmann::json written = spawner->toJsonData();
    EXPECT_EQ(written, record);
    // Written back as an integer count of milliseconds, not as a float.
    EXPECT_TRUE(written["timeBetweenSpawnEvents"].is_number_integer());

    // Intervals longer than a 32-bit millisecond count survive.
    nlohmann::json longer = record;
    longer["timeBetweenSpawnEvents"] = 5000000000LL;
    EXPECT_EQ(SpawnerComponent::fromJson(longer)->toJsonData()["timeBetweenSpawnEvents"], 5000000000LL);
}

TEST(SpawnerJsonTest, MissingKeysAndWrongTypesAreRejected) {
    const nlohmann::json record = {{"entityIdToSpawn", "FROG"}, {"timeBetweenSpawnEvents", 1000},
                                   {"spawnProbability", 0.5},   {"spawnCount", 1},
                                   {"spawnRadius", 1.0},        {"maxConcurrentlySpawnedEntities", 1}};
    for (const auto& [key, value] : record.items()) {
        nlohmann::json without = record;
        without.erase(key);
        // Every key is required: dropping any one of them gives a logic_error.
        EXPECT_THROW(SpawnerComponent::fromJson(without), std::logic_error) << key;
    }

    nlohmann::json badName = record;
    badName["entityIdToSpawn"] = 5;
    try {
        SpawnerComponent::fromJson(badName);
        FAIL();
    } catch (const nlohmann::json::type_error& error) {
        // A wrong-typed name surfaces as nlohmann's own type_error.
        EXPECT_NE(std::string(error.what()).find("type must be string, but is number"), std::string::npos);
    }
    nlohmann::json badCount = record;
    badCount["spawnCount"] = "three";
    try {
        SpawnerComponent::fromJson(badCount);
        FAIL();
    } catch (const orv::JsonError& error) {
        // A wrong-typed count is reported as a JsonError whose text starts with the key name.
        EXPECT_STREQ(error.what(), "spawnCount: type must be number, but is string");
    }
    // A document that is not an object fails with type_error.
    EXPECT_THROW(SpawnerComponent::fromJson(nlohmann::json::array()), nlohmann::json::type_error);
}

} // namespace
