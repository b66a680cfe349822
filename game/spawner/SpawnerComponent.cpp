/*
 * Keeps a spawner's settings, read from and written back to JSON, and spawns entities near its
 * owner's position on a timer. update is called from outside with the world, the frame's game
 * time, a factory and a random source. The first call fills the spawner up to
 * maxConcurrentlySpawnedEntities. After that it counts time and, at each full interval while below
 * that limit, spawns spawnCount entities with probability spawnProbability. Each spawned entity
 * stays tracked until its removed-from-world signal calls untrack, which frees a place under the
 * limit. A failure to make or place an entity sets stopped, after which update does nothing.
 * onPreInit must have run before any spawn, because spawn reads the owner's transform.
 */
#include "game/spawner/SpawnerComponent.hpp"

#include "engine/ecs/Entity.hpp"
#include "engine/ecs/World.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/resources/RequiredJsonValue.hpp"
#include "engine/transform/TransformationComponent.hpp"
#include "game/json/JsonObject.hpp"
#include "game/random/RandomNumberGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tarsk {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float Epsilon = 1.1920929e-7f;

} // namespace

SpawnerComponent::SpawnerComponent(SpawnerSettings settings) : settings(std::move(settings)) {}

SpawnerComponent::~SpawnerComponent() = default;

std::unique_ptr<SpawnerComponent> SpawnerComponent::fromJson(const nlohmann::json& data) {
    requireJsonObject(data);
    SpawnerSettings settings;
    settings.entityIdToSpawn = orv::getRequiredJsonValue<std::string>(data, "entityIdToSpawn");
    // In microseconds as sf::Time counts them, so long intervals do not wrap a 32-bit millisecond count.
    const auto interval = orv::getRequiredJsonValue<std::int64_t>(data, "timeBetweenSpawnEvents");
    // Longest keeps interval * 1000 within int64. For example, 2500 ms becomes 2 500 000
    // microseconds, and toJsonData divides by 1000 to give 2500 back.
    constexpr std::int64_t Longest = std::numeric_limits<std::int64_t>::max() / 1000;
    if (interval < -Longest || interval > Longest)
        throw orv::JsonError("timeBetweenSpawnEvents", "must be a whole number of milliseconds within +-" +
                                                           std::to_string(Longest) + ", but is " +
                                                           std::to_string(interval));
    settings.timeBetweenSpawnEvents = sf::microseconds(interval * 1000);
    // Compared with a fresh randomFloat(0, 1) draw at each event; no range is enforced here.
    settings.spawnProbability = orv::getRequiredJsonValue<float>(data, "spawnProbability");
    settings.spawnCount = orv::getRequiredJsonValue<std::int32_t>(data, "spawnCount");
    settings.spawnRadius = orv::getRequiredJsonValue<float>(data, "spawnRadius");
    settings.maxConcurrentlySpawnedEntities =
        orv::getRequiredJsonValue<std::int32_t>(data, "maxConcurrentlySpawnedEntities");
    return std::make_unique<SpawnerComponent>(std::move(settings));
}

void SpawnerComponent::onPreInit(orv::Entity* entity) {
    transform = entity->getComponent<orv::TransformationComponent>();
}

nlohmann::json SpawnerComponent::toJsonData() const {
    return {{"entityIdToSpawn", settings.entityIdToSpawn},
            {"timeBetweenSpawnEvents", settings.timeBetweenSpawnEvents.asMicroseconds() / 1000},
            {"spawnProbability", settings.spawnProbability},
            {"spawnCount", settings.spawnCount},
            {"spawnRadius", settings.spawnRadius},
            {"maxConcurrentlySpawnedEntities", settings.maxConcurrentlySpawnedEntities}};
}

std::vector<const orv::Entity*> SpawnerComponent::getTracked() const {
    std::vector<const orv::Entity*> entities;
    entities.reserve(tracked.size());
    for (const Spawned& spawned : tracked)
        entities.push_back(spawned.entity);
    return entities;
}

bool SpawnerComponent::belowLimit() const {
    // Widened so the comparison is signed: with a maximum of zero or below, the spawner is never
    // below the limit and no timed spawn happens.
    return static_cast<std::int64_t>(tracked.size()) < settings.maxConcurrentlySpawnedEntities;
}

void SpawnerComponent::update(orv::World& world, const sf::Time& gameDelta, const EntityMaker& makeEntity,
                              const RandomNumberGenerator& random) {
    if (stopped)
        return;
    // The first update fills the spawner regardless of the interval.
    if (initialSpawnPending) {
        spawnInitial(world, makeEntity, random);
        initialSpawnPending = false;
    }
    elapsed += gameDelta;
    // Returning here keeps elapsed, so time below the interval carries over to later frames.
    if (elapsed < settings.timeBetweenSpawnEvents || !belowLimit())
        return;
    const float draw = random.randomFloat(0.f, 1.f);
    // With probability 0.3, the spawn happens when the draw is at most 0.3. A failed draw still
    // resets elapsed below, so the next chance comes a whole interval later.
    if (settings.spawnProbability >= draw && settings.spawnCount > 0) {
        // spawnCount is not capped by the limit: a spawner at 4 of a maximum of 5 with spawnCount
        // 3 ends at 7.
        for (std::int32_t i = 0; i < settings.spawnCount && !stopped; ++i)
            spawn(world, makeEntity, random);
    }
    elapsed = sf::Time::Zero;
}

void SpawnerComponent::spawnInitial(orv::World& world, const EntityMaker& makeEntity,
                                    const RandomNumberGenerator& random) {
    // Spawns the full maximum without looking at what is already tracked, and ends early once a
    // spawn fails.
    for (std::int32_t i = 0; i < settings.maxConcurrentlySpawnedEntities && !stopped; ++i)
        spawn(world, makeEntity, random);
}

sf::Vector2f SpawnerComponent::spawnPosition(sf::Vector2f centre, float distance, float angleDegrees) {
    // Converts degrees to radians before the unit offset is scaled by distance. For example, angle
    // 90 and distance 4 from (10, 10) gives about (10, 14).
    const float radians = angleDegrees * Pi / 180.f;
    sf::Vector2f offset(std::cos(radians), std::sin(radians));
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Below the threshold the offset is left as it is rather than divided by a near-zero length.
    if (length >= Epsilon)
        offset /= length;
    // A spawner at the world's edge spawns at the edge rather than past it, where its world
    // would refuse the entity.
    const sf::Vector2f point = centre + offset * distance;
    const b2Vec2 within = orv::clampToBound({point.x, point.y}, "the spawn point");
    return {within.x, within.y};
}

void SpawnerComponent::spawn(orv::World& world, const EntityMaker& makeEntity,
                             const RandomNumberGenerator& random) {
    const sf::Vector2f centre = transform->getPositionXY();
    const float distance = random.randomFloat(0.f, settings.spawnRadius);
    const float angle = random.randomFloat(0.f, 360.f);

    // Content checks make this rare; when the entity cannot be made or placed after all, the
    // spawner stops and the game goes on.
    std::unique_ptr<orv::Entity> entity;
    // The entry is filled inside the try and pushed only after the world has taken the entity, so
    // a failed spawn leaves tracked unchanged.
    Spawned spawned{nullptr, {}};
    try {
        entity = makeEntity(settings.entityIdToSpawn);
        if (!entity)
            throw std::logic_error("the factory made nothing");
        entity->getComponent<orv::TransformationComponent>()->setPositionXY(
            spawnPosition(centre, distance, angle));
        // The leave slot ends with the tracking entry, so an entity that moves on to another world
        // and leaves that one too is untracked once only.
        const orv::Entity* made = spawned.entity = entity.get();
        // made is captured by value, so the slot still names the entity after ownership has moved
        // to the world.
        made->getRemovedFromWorldSignal().connectTracked(spawned.connection, [this, made] { untrack(made); });
        entity->init();
        // A world that refuses the entity (a body it cannot simulate) leaves it with us.
        world.addEntity(std::move(entity));
    } catch (const std::exception& error) {
        std::cout << "spawner stopped: cannot spawn \"" << settings.entityIdToSpawn << "\": " << error.what()
                  << std::endl;
        // stopped also ends the loops in update and spawnInitial partway through.
        stopped = true;
        return;
    }
    tracked.push_back(std::move(spawned));
}

void SpawnerComponent::untrack(const orv::Entity* entity) {
    auto it = std::find_if(tracked.begin(), tracked.end(),
                           [entity](const Spawned& spawned) { return spawned.entity == entity; });
    // Each tracked entity is expected to leave only once; a second call for it, or a call for an
    // entity never tracked, ends here.
    if (it == tracked.end())
        throw std::runtime_error("Spawner tracking gone wrong");
    // Leaving a full spawner restarts the wait: the next event comes a whole interval later.
    if (static_cast<std::int64_t>(tracked.size()) == settings.maxConcurrentlySpawnedEntities)
        elapsed = sf::Time::Zero;
    // Erased only after the size check above, which must count this entity as still tracked.
    tracked.erase(it);
}

} // namespace tarsk
