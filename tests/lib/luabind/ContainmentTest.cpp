// What a script can do to the interpreter and to other scripts: no precompiled chunks, no
// endless runs, no changes to shared tables, no use of objects that died.
#include "LuaTestSupport.hpp"
#include "support/TempFolder.hpp"
#include "support/Watchdog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>

using luatest::run;

namespace {

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Every way into the loader (load in each mode, loadfile and dofile) must refuse the same dumped
// bytes with one message, while text chunks keep loading.
TEST(LuabindContainment, EveryLoaderRefusesPrecompiledChunks) {
    lua::State state;
    state.open({lua::Library::base, lua::Library::string});
    // string.dump yields precompiled bytes, kept in the global dumped for the loads that follow.
    ASSERT_EQ(run(state, "dumped = string.dump(function() return 1 end)"), "success");
    // Under modes that take them; the refusal names no mode.
    EXPECT_EQ(run(state,
                  "local f, why = load(dumped) assert(f == nil and load(dumped, 'x', 'bt', {}) == nil) "
                  "assert(select(2, load(dumped, 'x', 'b')) == why) error(why, 0)"),
              "binary chunks are not loaded");
    // Text still loads, with the environment given or left out.
    EXPECT_EQ(run(state, "assert(load('return 2')() == 2 and load('return x', 'c', 'bt', {x = 3})() == 3)"),
              "success");
    // With no environment given, the chunk sees the real globals, so print resolves to the same
    // function.
    EXPECT_EQ(run(state, "assert(load('return print')() == print)"), "success");

    const testsupport::TempFolder folder;
    ASSERT_EQ(run(state, "dumped = string.dump(function() return 1 end)"), "success");
    // The dumped bytes go to disk so that loadfile and dofile meet the precompiled chunk in a
    // file, not in a string.
    folder.write("chunk", state.globals().get<std::string>("dumped"));
    state.globals().set("file", (folder / "chunk").string());
    // loadfile reports the refusal by returning nil, with the default mode and with 'b' alike.
    EXPECT_EQ(run(state, "assert(loadfile(file) == nil and loadfile(file, 'b') == nil)"), "success");
    // dofile raises instead, so run hands back the refusal text itself.
    EXPECT_EQ(run(state, "dofile(file)"), "binary chunks are not loaded");
}

// A FIFO blocks its reader until some writer opens it, and /dev/zero never ends, so a loader that
// read either would hang; both must be refused by their kind of file.
TEST(LuabindContainment, FileLoadersReadTextFilesButNeverWaitOnAPipeOrADevice) {
    lua::State state;
    state.open({lua::Library::base});
    const testsupport::TempFolder folder;
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    state.globals().set("pipe", pipe.string());
    EXPECT_EQ(run(state, "local f, why = loadfile(pipe) assert(f == nil) error(why, 0)"),
              "cannot read " + pipe.string() + ": it is a pipe (FIFO)");
    EXPECT_TRUE(mentions(run(state, "dofile('/dev/zero')"), "cannot read /dev/zero: it is a device"));
    // Putting a regular file at the same path shows the refusal follows the kind of file, not its
    // name: with {x = 4} the chunk returns 4, and dofile, run over globals where x is unset,
    // returns nil.
    std::filesystem::remove(pipe);
    folder.write("pipe", "return x");
    EXPECT_EQ(run(state, "assert(loadfile(pipe, 't', {x = 4})() == 4 and dofile(pipe) == nil)"), "success");
}

TEST(LuabindContainment, AnInstructionLimitStopsEndlessCodeEvenWhenItCatchesErrors) {
    lua::State state;
    state.open({lua::Library::base});
    {
        // Each block builds its own limit of 100000 instructions, and leaving the block ends it.
        const lua::InstructionLimit limit(state, 100'000);
        EXPECT_EQ(run(state, "while true do end"), lua::InstructionLimit::exhaustedText);
    }
    {
        // The inner pcall would swallow an ordinary error and the outer loop would go on, so the
        // limit has to end the run past pcall; only a fragment of the text is checked.
        const lua::InstructionLimit limit(state, 100'000);
        EXPECT_TRUE(mentions(run(state, "while true do pcall(function() while true do end end) end"),
                             lua::InstructionLimit::exhaustedText));
    }
    {
        const lua::InstructionLimit limit(state, 100'000);
        // A thousand additions (1000 * 1001 / 2 = 500500) stay well under 100000 instructions.
        EXPECT_EQ(run(state, "local n = 0 for i = 1, 1000 do n = n + i end assert(n == 500500)"), "success");
        // This is made while the limit above is still in scope, and constructing it is expected to
        // throw lua::error.
        EXPECT_THROW(lua::InstructionLimit(state, 1), lua::error);
    }
    // Without a limit in force the same state runs on.
    EXPECT_EQ(run(state, "for i = 1, 300000 do end"), "success");
}

TEST(LuabindContainment, AnAllocationBudgetStopsWorkDoneInsideLibraryFunctions) {
    lua::State state;
    state.open({lua::Library::base, lua::Library::string});
    // 16 << 20 is 16,777,216 bytes, or 16 MiB.
    constexpr std::uint64_t budget = 16u << 20;
    {
        // Ten million instructions are far more than these scripts use, so only the memory budget
        // can stop them.
        const lua::InstructionLimit limit(state, 10'000'000, budget);
        // One string.rep call asks for about a billion bytes at once, inside a library call with
        // no Lua instructions to count.
        const std::string said = run(state, "local s = string.rep('x', 1e9)");
        EXPECT_TRUE(mentions(said, "not enough memory")) << said;
    }
    {
        // Few instructions, but every step copies the whole string: about 1.6 GB in all.
        const lua::InstructionLimit limit(state, 10'000'000, budget);
        // The final string is only 160,000 bytes, far under 16 MiB, so what must trip the budget
        // is the sum of every copy: 8 * (1 + 2 + ... + 20000) bytes, about 1.6e9.
        EXPECT_TRUE(mentions(run(state, "local s = '' for i = 1, 20000 do s = s .. 'abcdefgh' end"),
                             "not enough memory"));
        // Under the same limit even a 100-byte string fails, because the budget spent by the
        // previous run is not given back.
        EXPECT_TRUE(mentions(run(state, "local t = {} t[1] = string.rep('y', 100)"), "not enough memory"));
    }
    // The budget goes with the limit.
    EXPECT_EQ(run(state, "local s = string.rep('x', 32 * 1024 * 1024)"), "success");
}

TEST(LuabindContainment, SealedGlobalsAndUsertypeTablesCannotBeChanged) {
    lua::State state;
    state.open({lua::Library::base, lua::Library::string});
    struct Point {
        int x = 1;
    };
    // The usertype goes into the globals before sealing, because afterwards even C++ cannot add a
    // global.
    state.globals().set("Point", state.newUsertype<Point>("Point", lua::noConstructor, "twice",
                                                          [](const Point& p) { return 2 * p.x; }));
    // From here the globals, library tables, usertype tables and string metatable refuse changes,
    // as the loop below checks.
    state.sealGlobals();
    Point point;
    // Scripts run in an environment over the sealed globals: reads reach the globals, while
    // writes, such as p here, land in the environment.
    const lua::Environment env = lua::Environment::over(state.globals());
    env.set("p", &point);

    // Each change takes a different route (plain assignment, rawset that skips metamethods, or
    // swapping a metatable), and every one must fail.
    for (const char* change :
         {"Point.twice = nil", "rawset(Point, 'twice', 1)", "_G.print = nil", "_G.fresh = 1",
          "rawset(_G, 'print', 1)", "string.upper = nil", "rawset(string, 'upper', 1)",
          "getmetatable('').__index = {}", "setmetatable(_G, nil)", "setmetatable(string, nil)"}) {
        // The failing change is printed beside the failure.
        EXPECT_NE(run(state, env, change), "success") << change;
    }
    EXPECT_THROW(state.globals().set("fresh", 1), lua::error);
    // Reading, calling and walking work as before, and a script's own globals stay its own.
    EXPECT_EQ(run(state, env,
                  "assert(p:twice() == 2 and Point.twice(p) == 2 and ('ab'):upper() == 'AB') "
                  "local n = 0 for k, v in pairs(string) do n = n + 1 end assert(n > 10) "
                  "print = 5 assert(print == 5) own = {} own.x = 1 rawset(own, 'y', 2)"),
              "success");
    // A fresh environment still sees the real print, so the print = 5 above stayed inside the
    // first environment.
    EXPECT_EQ(run(state, lua::Environment::over(state.globals()), "assert(type(print) == 'function')"),
              "success");
}

TEST(LuabindContainment, AWatchedObjectThatDiedIsAnErrorNotAnAccess) {
    struct Lamp {
        int level = 3;
        // The watch turns life into a weak_ptr; destroying the Lamp destroys its only shared_ptr,
        // and the weak_ptr expires.
        std::shared_ptr<const int> life = std::make_shared<const int>(0);
    };
    lua::State state;
    state.open({lua::Library::base, lua::Library::string});
    state.newUsertype<Lamp>("Lamp", lua::noConstructor, "level", &Lamp::level, "bright",
                            [](const Lamp& lamp) { return lamp.level > 2; });
    state.watchUsertype<Lamp>([](const Lamp& lamp) { return std::weak_ptr<const void>(lamp.life); },
                              "lamp no longer exists");
    auto lamp = std::make_unique<Lamp>();
    // Lua gets a plain pointer, and the unique_ptr keeps ownership.
    state.globals().set("lamp", lamp.get());
    // keep is a second reference to the same object, and it stays behind after the C++ side lets
    // go.
    ASSERT_EQ(run(state, "keep = lamp assert(keep.level == 3 and keep:bright())"), "success");

    // From here keep points at freed memory, so reads, writes and method calls must all stop at
    // the watch with its message.
    lamp.reset();
    for (const char* use : {"return keep.level", "keep.level = 1", "return keep:bright()"})
        EXPECT_TRUE(mentions(run(state, use), "lamp no longer exists")) << use;
    // Fetching the pointer back in C++ meets the same check.
    EXPECT_THROW(state.globals().get<Lamp*>("keep"), lua::error);
    // Comparing and printing never reach the object.
    EXPECT_EQ(run(state, "assert(keep == lamp and tostring(keep):find('Lamp') == 1)"), "success");
}

TEST(LuabindContainment, FinalisersLeftAtCloseRunWithinABudgetAndFindCollectedValuesGone) {
    struct Lamp {
        std::shared_ptr<const int> life = std::make_shared<const int>(0);
    };
    // It is written from a finaliser while the state closes, and it outlives the state so it can
    // be read afterwards.
    std::string seen;
    {
        // The closing budget is all that stops the endless finaliser.
        const testsupport::Watchdog watchdog("closing a state with finalisers left");
        // Because it is declared after the watchdog, the state is destroyed first, so the whole
        // close runs under the watchdog.
        lua::State state;
        state.open({lua::Library::base});
        state.newUsertype<Lamp>("Lamp", lua::noConstructor, "on", [](const Lamp&) { return true; });
        state.watchUsertype<Lamp>([](const Lamp& lamp) { return std::weak_ptr<const void>(lamp.life); },
                                  "lamp no longer exists");
        state.globals().set("note", [&seen](const std::string& text) { seen = text; });
        // Finalisers run in the reverse order of setmetatable: the endless one last, and the
        // other after the lamp's value (made later) was collected.
        ASSERT_EQ(run(state, "endless = setmetatable({}, {__gc = function() while true do end end}) "
                             "user = setmetatable({}, {__gc = function() "
                             "note(select(2, pcall(function() return keep:on() end))) end})"),
                  "success");
        // The lamp is set after both tables and killed at once, so user's finaliser meets a dead
        // lamp; pcall catches the error and select(2, ...) hands its message to note.
        auto lamp = std::make_unique<Lamp>();
        state.globals().set("keep", lamp.get());
        lamp.reset();
    }
    EXPECT_TRUE(mentions(seen, "lamp no longer exists")) << seen;
}
