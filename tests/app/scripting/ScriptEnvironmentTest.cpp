/*
 * Tests a Lua script environment built on a provider whose game bindings are registered and then
 * sealed by completing registration. Each fixture does these steps in order before it constructs
 * the environment. Lines run through execute, which returns the single line "success" or the
 * interpreter's error text. Globals a line assigns live in the environment's own table, not the
 * provider's globals. Player, camera and savegame are pointers set and cleared from C++. ref and
 * resolveReference turn an address string back into the player or into an entity of the loaded
 * savegame's worlds, and give nil or null for the strangers, junk and non-pointers tried here.
 */
#include "app/scripting/ScriptEnvironment.hpp"
#include "app/savegame/LoadedSavegame.hpp"
#include "app/scripting/ScriptBindings.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/ecs/World.hpp"
#include "engine/ecs/WorldContainer.hpp"
#include "engine/ecs/WorldManager.hpp"
#include "engine/scripting/ScriptProvider.hpp"
#include "game/time/TimeSystem.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns an entity that has already run init, ready for World::addEntity.
std::unique_ptr<orv::Entity> initialisedEntity() {
    auto entity = std::make_unique<orv::Entity>();
    entity->init();
    return entity;
}

using Lines = std::vector<std::string>;
// What execute returns for a line that ran without error; a failure returns the interpreter's
// message as the one line instead.
const Lines success{"success"};

class ScriptEnvironmentTest : public ::testing::Test {
protected:
    // Bindings are registered and the registration completed before an environment is built on the
    // provider, because the constructor throws on a provider left open.
    ScriptEnvironmentTest() {
        tarsk::registerScriptBindings(provider);
        provider.completeRegistration();
        scripts = std::make_unique<tarsk::ScriptEnvironment>(provider);
    }

    // Prints a pointer the way operator<< does, which gives the same text the ref tests pass to
    // resolveReference.
    static std::string addressOf(const void* pointer) {
        std::ostringstream out;
        out << pointer;
        return out.str();
    }

    // Declared before scripts, so the environment is destroyed before the provider it was built
    // on.
    orv::ScriptProvider provider;
    std::unique_ptr<tarsk::ScriptEnvironment> scripts;
};

TEST_F(ScriptEnvironmentTest, AssignedGlobalsStayInTheEnvironmentForLaterLines) {
    EXPECT_EQ(scripts->execute("answer = 6 * 7"), success);
    EXPECT_EQ(scripts->execute("assert(answer == 42)"), success);
    EXPECT_EQ(scripts->getEnvironment().get<int>("answer"), 42);
    // The assignment reached only the environment's table, so the provider's Lua globals have no
    // answer.
    EXPECT_FALSE(provider.luaState().globals().get<std::optional<int>>("answer").has_value());
    // Returned values are dropped; an empty line is a valid chunk.
    EXPECT_EQ(scripts->execute("return 1, 2"), success);
    EXPECT_EQ(scripts->execute(""), success);
}

TEST_F(ScriptEnvironmentTest, ChunksALineLoadsShareItsGlobalsButNotTheSealedTables) {
    const testsupport::TempFolder folder;
    folder.write("z.lua", "Z = Y + 1 return Z");
    // z holds the file's path as a string, which loadfile and dofile in the line below read.
    scripts->getEnvironment().set("z", (folder / "z.lua").string());
    // As deep down as a line can call, within its second, past pcall: a recursion over locals
    // holds no environment to find.
    EXPECT_EQ(scripts->execute(
                  "Y = 5 local l, lf, df, file, pc = load, loadfile, dofile, z, pcall "
                  "local function r(n) if n == 0 then l('Y = Y + 1')() local _, f = pc(l, 'return Y') "
                  "return f() + lf(file)() + df(file) end return (r(n - 1)) end assert(r(100000) == 20)"),
              success);
    // The asserted 20 is Y = 6 after the loaded increment, plus 7 from loadfile and 7 from dofile,
    // each of which ran z.lua and set Z = 6 + 1 in this environment.
    EXPECT_EQ(scripts->getEnvironment().get<int>("Z"), 7);
    // Chunks made by load also see the sealed library tables, so assigning into string fails with
    // an error naming the key.
    EXPECT_EQ(scripts->execute("load('string.rep = nil')()"),
              Lines{"[string \"string.rep = nil\"]:1: attempt to change a read-only table (key 'rep')"});
    // An environment given, nil included, wins.
    EXPECT_EQ(scripts->execute(
                  "assert(not pcall(load('return Y', 'y', 't', nil)) and loadfile(z, 't', {Y = 0})() == 1)"),
              success);
}

TEST_F(ScriptEnvironmentTest, FailuresComeBackAsTheInterpretersText) {
    const Lines syntax = scripts->execute("x = ");
    // A syntax error gives one line: the compiler's message, with the chunk named after its own
    // source text.
    ASSERT_EQ(syntax.size(), 1u);
    EXPECT_EQ(syntax[0], "[string \"x = \"]:1: unexpected symbol near <eof>");

    // Level 0 keeps error from adding a position prefix, so the returned line is exactly the
    // message.
    EXPECT_EQ(scripts->execute("error('boom', 0)"), Lines{"boom"});
    // A failed line keeps what it did before the error.
    EXPECT_EQ(scripts->execute("kept = 1; error('late', 0)"), Lines{"late"});
    EXPECT_EQ(scripts->execute("assert(kept == 1)"), success);
    // Only "base" and "string" are open.
    EXPECT_NE(scripts->execute("os.exit()"), success);
}

TEST_F(ScriptEnvironmentTest, OnlyDayTimeAndVec2fArePublishedByName) {
    EXPECT_EQ(scripts->execute("assert(type(game.DayTime) == 'table' and type(game.Vec2f) == 'table')"),
              success);
    EXPECT_EQ(scripts->execute("assert(game.Entity == nil and game.World == nil and game.Navpath == nil)"),
              success);
}

TEST_F(ScriptEnvironmentTest, Vec2fFieldsAreReadAndWritten) {
    scripts->getEnvironment().set("v", sf::Vector2f(1.5f, -2.f));
    EXPECT_EQ(scripts->execute("v.x = v.x + v.y; v.y = 10"), success);
    const sf::Vector2f v = scripts->getEnvironment().get<sf::Vector2f>("v");
    // -0.5 is 1.5 + -2 written back through the x field, and y was overwritten with 10.
    EXPECT_FLOAT_EQ(v.x, -0.5f);
    EXPECT_FLOAT_EQ(v.y, 10.f);
}

TEST_F(ScriptEnvironmentTest, PlayerCameraAndSavegameComeAndGo) {
    orv::Entity player;
    orv::Entity camera;
    tarsk::LoadedSavegame game;

    scripts->setPlayer(&player);
    scripts->setCamera(&camera);
    scripts->setSavegame(&game);
    // player ~= camera checks that the two globals wrap different entities, not one shared object.
    EXPECT_EQ(scripts->execute("assert(player ~= nil and camera ~= nil and player ~= camera)"), success);
    EXPECT_EQ(scripts->execute("assert(type(savegame) == 'userdata')"), success);
    // Reading the global back gives the exact address that was set, so the binding carries the
    // pointer.
    EXPECT_EQ(scripts->getEnvironment().get<const orv::Entity*>("player"), &player);

    scripts->clearPlayer();
    scripts->clearSavegame();
    scripts->clearCamera();
    // Each clear call leaves its global nil.
    EXPECT_EQ(scripts->execute("assert(player == nil and savegame == nil and camera == nil)"), success);
}

TEST_F(ScriptEnvironmentTest, RefHandsOutOnlyEntitiesItCanVouchFor) {
    orv::Entity player;
    scripts->setPlayer(&player);
    // tostring of the player contains its address, and match takes the 0x-prefixed hex so ref can
    // look it up.
    EXPECT_EQ(scripts->execute("same = ref(tostring(player):match('0x%x+')) == player"), success);
    EXPECT_TRUE(scripts->getEnvironment().get<bool>("same"));

    // An entity of the loaded game is found by its address in any world.
    tarsk::LoadedSavegame game;
    game.worldManager = std::make_unique<orv::WorldManager>(1u);
    auto world = std::make_unique<orv::World>();
    const orv::Entity* inWorld = world->addEntity(initialisedEntity());
    game.worldManager->addExistingWorldContainer(orv::WorldContainer(1, std::move(world), true, "w"));
    // With no savegame set, the world's entity is unknown, so its live address still resolves to
    // null.
    EXPECT_EQ(scripts->resolveReference(addressOf(inWorld)), nullptr);
    scripts->setSavegame(&game);
    EXPECT_EQ(scripts->resolveReference(addressOf(inWorld)), inWorld);

    orv::Entity stranger;
    // A live entity that is neither the player nor in a savegame world is refused.
    EXPECT_EQ(scripts->resolveReference(addressOf(&stranger)), nullptr);
    // Text after a valid address makes the whole string fail to resolve.
    EXPECT_EQ(scripts->resolveReference(addressOf(&player) + "junk"), nullptr);
    EXPECT_EQ(scripts->execute("assert(ref('not a pointer') == nil and ref('') == nil and ref('0') == nil)"),
              success);
    // A number argument raises an error instead of returning nil.
    EXPECT_NE(scripts->execute("ref(12)"), success);
    // The savegame is cleared before game goes out of scope, so the environment keeps no pointer
    // to it.
    scripts->clearSavegame();
}

TEST_F(ScriptEnvironmentTest, EnvironmentsNeedACompletedRegistration) {
    orv::ScriptProvider open;
    // completeRegistration was never called on this provider, so the constructor throws.
    EXPECT_THROW(tarsk::ScriptEnvironment{open}, std::runtime_error);
    // The game's bindings cannot be registered twice on one provider.
    orv::ScriptProvider twice;
    tarsk::registerScriptBindings(twice);
    EXPECT_THROW(tarsk::registerScriptBindings(twice), std::runtime_error);
}

} // namespace

namespace {

// A local copy of ref, called from a finaliser while the provider closes after the environment is
// gone, finds nothing.
TEST(ScriptEnvironmentLifetime, RefCalledAsTheInterpreterClosesAfterTheEnvironmentFindsNothing) {
    orv::World world;
    const orv::Entity* player = world.addEntity(initialisedEntity());
    auto provider = std::make_unique<orv::ScriptProvider>();
    tarsk::registerScriptBindings(*provider);
    provider->completeRegistration();
    auto scripts = std::make_unique<tarsk::ScriptEnvironment>(*provider);
    scripts->setPlayer(player);
    ASSERT_EQ(scripts->execute("local r, p = ref, tostring(player):match('0x%x+') assert(r(p) == player) "
                               "kept = setmetatable({}, {__gc = function() print('ref gives', r(p)) end})"),
              success);
    // Holding kept keeps the table alive past scripts.reset, so its __gc runs when the provider
    // closes.
    const lua::Reference kept = scripts->getEnvironment().rawGet<lua::Reference>("kept");
    // The environment goes first, so the finaliser's ref call finds no player.
    scripts.reset();
    testing::internal::CaptureStdout();
    provider.reset();
    // print separates its arguments with a tab, so nil shows that ref returned nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ref gives\tnil\n");
}

} // namespace
