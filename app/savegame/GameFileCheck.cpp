/*
 * Walks a loaded game file's JSON after its worlds are built and throws at the first bad value it
 * finds. It checks each entity's component records, the stored player and the world the player
 * starts in. check visits every entity of every world container, then the player's components,
 * then the start world. checkEntity completes one entity's records through the blueprints, then
 * checks references, position and any portal's target world. checkPlayerWorld asks
 * whyNoPlayerWorld whether a container can hold the player. Each visit runs inside nested
 * readUnderKey and readUnderElement calls, all within readFromFile, so an error is reported with
 * the file and the JSON path down to the bad value.
 */
#include "app/savegame/GameFileCheck.hpp"

#include "app/player/PlayerWorldNeeds.hpp"
#include "engine/common/JsonMember.hpp"
#include "engine/common/JsonNumber.hpp"
#include "engine/common/JsonWhere.hpp"
#include "engine/ecs/WorldContainer.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/serialization/BlueprintManager.hpp"
#include "engine/transform/TransformationComponent.hpp"
#include "game/checks/EntityContentCheck.hpp"
#include "game/content/Identifiers.hpp"
#include "game/portals/PortalComponent.hpp"

#include <stdexcept>
#include <string>

namespace tarsk {

void GameFileCheck::check(LoadedSavegame& savegame) const {
    orv::WorldManager& worlds = *savegame.worldManager;
    const nlohmann::json& data = savegame.data;
    orv::readFromFile(savegame.file.string(), [&] {
        // The world reader took these apart already: what is here has the shapes it needs.
        const nlohmann::json* global = orv::findMember(data, "global");
        const nlohmann::json* containers = global ? orv::findMember(*global, "worldContainers") : nullptr;
        // A missing "global" or "worldContainers" leaves containers null and nothing is visited; a
        // container without "entities" likewise checks none.
        for (std::size_t i = 0; containers && i < containers->size(); ++i) {
            const nlohmann::json* entities = orv::findMember((*containers)[i], "entities");
            for (std::size_t j = 0; entities && j < entities->size(); ++j) {
                // The path is rebuilt for each entity, so a bad value in the fourth entity of the
                // second container is reported under worldContainers element 1, entities element
                // 3, components.
                orv::readUnderKey("global", [&] {
                    orv::readUnderElement("worldContainers", i, [&] {
                        orv::readUnderElement("entities", j, [&] {
                            orv::readUnderKey("components",
                                              [&] { checkEntity((*entities)[j].at("components"), worlds); });
                        });
                    });
                });
            }
        }
        if (const nlohmann::json* player = orv::findMember(data, "PlayerData")) {
            if (const nlohmann::json* components = orv::findMember(*player, "components"))
                orv::readUnderKey("PlayerData", [&] {
                    orv::readUnderKey("components", [&] { checkEntity(*components, worlds); });
                });
        }
        // Without a stored number the player starts in the first world.
        const nlohmann::json* stored = orv::findMember(data, "PlayerWorldContainer");
        orv::readUnderKey("PlayerWorldContainer", [&] {
            // A missing or non-number value checks container 0, the one the player state falls
            // back to when it places the player.
            const std::uint32_t id = stored && stored->is_number()
                                         ? orv::jsonNumber<std::uint32_t>(*stored, "PlayerWorldContainer")
                                         : 0;
            checkPlayerWorld(worlds, id, false);
        });
    });
}

void GameFileCheck::checkEntity(const nlohmann::json& components, orv::WorldManager& worlds) const {
    // The resolved records are what gets checked, so a position or portal that only the blueprint
    // supplies is checked too.
    const nlohmann::json resolved = blueprints.resolveComponents(components);
    references.check(resolved);
    // The world ends at the bound for every entity, with a body or without, in every world.
    if (const nlohmann::json* transform = orv::findMember(resolved, orv::TransformationComponent::Name))
        orv::readUnderKey(orv::TransformationComponent::Name, [&] {
            orv::readUnderKey("position", [&] {
                // The position is read through the component's own parser, so the value checked is
                // the one the game would load.
                const sf::Vector2f at = orv::TransformationComponent::fromJson(*transform)->getPositionXY();
                orv::checkCoordinate({at.x, at.y}, "the entity's position");
            });
        });
    const nlohmann::json* portal = orv::findMember(resolved, id::component::portal);
    if (!portal)
        return;
    const std::unique_ptr<PortalComponent> read = PortalComponent::fromJson(*portal);
    // A portal without a target is not checked further.
    if (read->hasTarget())
        orv::readUnderKey(id::component::portal, [&] {
            // entered is true here: the target world must exist and must be able to run with the
            // player in it.
            orv::readUnderKey("target_world",
                              [&] { checkPlayerWorld(worlds, read->getTarget().first, true); });
        });
}

void GameFileCheck::checkPlayerWorld(orv::WorldManager& worlds, std::uint32_t id, bool entered) {
    const orv::WorldContainer* container = worlds.getWorldContainer(id);
    // A missing start world is the player state's to report, as it places the player.
    if (!container && !entered)
        return;
    // Only a portal's target reaches this point with a null container.
    if (!container)
        throw std::runtime_error("the game has no world " + std::to_string(id));
    // A portal's world runs once entered; the world the game starts in runs if it is active.
    if (const std::string why = whyNoPlayerWorld(*container, entered || container->isActive()); !why.empty())
        throw std::runtime_error(why);
}

} // namespace tarsk
