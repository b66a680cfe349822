/*
 * Checks that a game file with a bad reference or value keeps the player at the main menu with a
 * message naming the faulty path, and that a portal into a world without systems, opened during
 * play, is refused while the game goes on. EditedGame runs a harness over the shipped content,
 * writes a JSON-Patched copy of the game file and starts New Game with standard output captured.
 * islandEntityWith finds in the source tree's game file which island entity a patch should aim at.
 */
#include "app/ingame/IngameBaseGameState.hpp"
#include "app/menu/MainMenuGameState.hpp"
#include "app/player/ActivePlayerGameState.hpp"
#include "app/savegame/LoadedSavegameGameState.hpp"
#include "app/support/RootHarness.hpp"
#include "engine/ecs/World.hpp"
#include "engine/ecs/WorldContainer.hpp"
#include "engine/transform/TransformationComponent.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::json;
using LoadedGame = tarsk::LoadedSavegameGameState<tarsk::IngameBaseGameState<1>>;

// The shipped content and game file; the game file patched by hand, then "New Game".
struct EditedGame {
    EditedGame() : harness({}, apptest::RunFolder::Content::Shipped) { harness.start(); }
    tarsk::MainMenuGameState& menu() {
        // The dynamic_cast to a reference throws std::bad_cast unless the root's first sub-state
        // is the main menu.
        return dynamic_cast<tarsk::MainMenuGameState&>(*harness.root->getSubStates().front());
    }
    // Applies the RFC 6902 patch to the shipped game file and writes the result as the run's game
    // file; nlohmann's patch() throws when an operation's path cannot be applied, failing the test
    // before the game starts.
    std::string newGame(const Json& patch) {
        const auto shipped = Json::parse(harness.folder.files().read("test_entities_save.json"));
        harness.folder.writeGameFile(shipped.patch(patch).dump());
        // The capture brackets only startNewGame, so the returned text holds just what New Game
        // printed.
        testing::internal::CaptureStdout();
        menu().startNewGame();
        return testing::internal::GetCapturedStdout();
    }
    // Meaningful only after a New Game that succeeded, when the menu's first sub-state is the
    // loaded game.
    LoadedGame& game() { return dynamic_cast<LoadedGame&>(*menu().getSubStates().front()); }
    apptest::RootHarness harness;
};

// The island's first entity holding the component: its records' JSON pointer and their path as
// errors name it.
std::pair<std::string, std::string> islandEntityWith(const std::string& component) {
    // Reads the source tree's copy, unpatched, to find entity indices.
    const Json game = Json::parse(std::ifstream(ORV_SOURCE_DIR "/app/content/test_entities_save.json"));
    const Json& entities = game["global"]["worldContainers"][0]["entities"];
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // The first match wins: a match at index 3 gives
        // "/global/worldContainers/0/entities/3/components/" and
        // "global.worldContainers[0].entities[3].components.", both ending in a separator so the
        // component's key can be appended.
        if (entities[i]["components"].contains(component))
            return {"/global/worldContainers/0/entities/" + std::to_string(i) + "/components/",
                    "global.worldContainers[0].entities[" + std::to_string(i) + "].components."};
    }
    throw std::logic_error("no " + component + " on the island");
}

// One JSON Patch "add"; on an existing object member it replaces the value, which is how the cases
// overwrite fields such as _state.
Json add(const std::string& path, const Json& value) {
    return {{"op", "add"}, {"path", path}, {"value", value}};
}

// An entity with no body, far past the world's edge.
const Json farEntity = Json::parse(R"({"components": {"transform": {"position": [5e6, 5e6, 0.0]}}})");

// Appended with "/-", this world lands at index 2 behind the two shipped containers, matching its
// _id and the path the far-entity case expects.
const Json voidWorld = Json::parse(R"({"_id": 2, "_isActive": false, "_name": "Void", "entities": [],
                                       "systems_local": []})");

TEST(GameFileChecks, ABadReferenceOrValueKeepsThePlayerAtTheMenuNamingThePlace) {
    const auto [speaker, speakerPath] = islandEntityWith("DialogueSenderComponent");
    const auto [portal, portalPath] = islandEntityWith("portal");
    const Json spawner = Json::parse(R"({"entityIdToSpawn": "item_base", "timeBetweenSpawnEvents": 1000,
        "spawnProbability": 1.0, "spawnCount": 1, "spawnRadius": 1.0, "maxConcurrentlySpawnedEntities": 1})");
    // An entity past the edge, also in a world that simulates nothing.
    Json farVoid = voidWorld;
    // The far entity becomes entities[0] of the appended world, hence the error path
    // global.worldContainers[2].entities[0].
    farVoid["entities"].push_back(farEntity);
    // Shared by both position cases; 5e6 and 3e6 each exceed the 1e6 bound the message names.
    const std::string beyond = "physics: the entity's position lies beyond 1e6 world units";
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json::array({add(speaker + "DialogueSenderComponent/DialogueFactoryId", "NOBODY")}),
         speakerPath + "DialogueSenderComponent.DialogueFactoryId: no dialogue \"NOBODY\""},
        // Of an entity with a blueprint the blueprint's spawner counts: the speaker has none.
        {Json::array({add(speaker + "spawner", spawner)}),
         speakerPath + "spawner.entityIdToSpawn: \"item_base\" is a blueprint of no entity"},
        {Json::array({add("/global/worldContainers/-", voidWorld), add(portal + "portal/target_world", 2)}),
         portalPath + "portal.target_world: the world 2 (\"Void\") lacks what a player needs: RenderSystem, "
                      "PhysicsSystem, TimeSystem"},
        {Json::array({add(portal + "portal/target_world", 5)}),
         portalPath + "portal.target_world: the game has no world 5"},
        {Json::array({add("/global/worldContainers/-", voidWorld), add("/PlayerWorldContainer", 2)}),
         "PlayerWorldContainer: the world 2 (\"Void\") lacks what a player needs: RenderSystem"},
        {Json::array({add("/PlayerData/components/physics/fixtureDef.density", 1e-40)}),
         "PlayerData.components.physics: physics: the body's mass "},
        {Json::array({add("/global/worldContainers/-", farVoid)}),
         "global.worldContainers[2].entities[0].components.transform.position: " + beyond},
        {Json::array({add("/PlayerData/components/transform/position", Json::array({3e6, 0.0, 0.0}))}),
         "PlayerData.components.transform.position: " + beyond},
        {Json::array({add("/Missions_Data/Mission_Demo_Kill_Some_Frogs/_state", 99)}),
         "Missions_Data.Mission_Demo_Kill_Some_Frogs._state: no mission state 99"},
        // Waiting for an ending the mission does not have.
        {Json::array({add("/Missions_Data/Mission_Demo_Kill_Some_Frogs/_state", 4)}),
         "Missions_Data.Mission_Demo_Kill_Some_Frogs._state: this mission has no ending from state 4"},
        {Json::array({add("/Missions_Data/Mission_Demo_Collect_Some_Wood/_state", 5)}),
         "Missions_Data.Mission_Demo_Collect_Some_Wood._state: this mission has no ending from state 5"},
        {Json::array(
             {Json{{"op", "remove"}, {"path", "/Missions_Data/Mission_Demo_Kill_Some_Frogs/_state"}}}),
         "Missions_Data.Mission_Demo_Kill_Some_Frogs._state: json does not contain required value"},
    };
    // Each case gets a fresh EditedGame, so patches never accumulate from one case to the next.
    for (const auto& [patch, where] : cases) {
        EditedGame edited;
        const std::string said = edited.newGame(patch);
        // A substring search, not equality: the density case expects only the start of its
        // message.
        EXPECT_NE(said.find("New Game failed: ./test_entities_save.json: " + where), std::string::npos)
            << said;
        // A failed start must leave the menu with no sub-state and no active camera.
        EXPECT_TRUE(edited.menu().getSubStates().empty());
        EXPECT_FALSE(edited.harness.root->getActiveCamera().has());
    }
}

// Unlike the load-time check, here the system-less world joins during play, and the portal must be
// refused when used, with a message on standard output.
TEST(GameFileChecks, InPlayAPortalIntoAWorldWithoutSystemsIsRefusedAndTheGameGoesOn) {
    EditedGame edited;
    // An empty patch keeps the shipped file unchanged, so New Game must print nothing.
    ASSERT_EQ(edited.newGame(Json::array()), "");
    auto& ingame = dynamic_cast<tarsk::IngameBaseGameState<1>&>(*edited.game().getSubStates().front());
    orv::Entity& player = *ingame.getPlayerState()->getPlayer();
    // A world without systems joins, and a portal into it opens at the player's feet.
    edited.game().getSavegame().worldManager->addExistingWorldContainer(
        orv::WorldContainer(2, std::make_unique<orv::World>(), false, "Void"));
    const auto at = player.getComponent<orv::TransformationComponent>()->getPositionXY();
    // Built from JSON through the serialization manager, as an entity from the game file would be,
    // with the purple_portal blueprint and a target in world 2.
    auto door = edited.harness.root->getSerializationManager().entityFromJson(
        {{"components",
          {{"blueprint", {{"type", "purple_portal"}}},
           {"portal", {{"hasTarget", true}, {"target_world", 2}, {"target_id", 1}}},
           {"transform", {{"position", {at.x, at.y, 0.0}}}}}}});
    door->init();
    // Kept so the check below can show the player never left this world.
    orv::World* island = player.getWorld();
    island->addEntity(std::move(door));
    testing::internal::CaptureStdout();
    // Output is captured over all five frames, since the refusal may be printed in any of them.
    for (int i = 0; i < 5; ++i)
        edited.harness.frame();
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("the portal is closed: the world 2 (\"Void\") lacks"),
        std::string::npos);
    // The refusal keeps the player in the island world, and the root stays open.
    EXPECT_EQ(player.getWorld(), island);
    EXPECT_FALSE(edited.harness.root->isClosed());
}

} // namespace
