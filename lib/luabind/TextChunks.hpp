#pragma once

#include <string_view>

struct lua_State;

namespace lua::detail {

// Replaces the base library's loaders ("load", "loadfile", "dofile") by ones that accept text
// chunks only and read files only through orv::readRegularFile, never standard input. A
// precompiled chunk is not checked by Lua and can corrupt the interpreter, so no road into the
// state may take one. Otherwise they do as Lua's own, modes included: a chunk loaded without an
// environment gets the global table. Needs the base library open; runs as a protected call's body.
int restrictLoadersToText(lua_State* L);

// (environment, fallback): sets in the environment, raw, loaders bound to it for those of
// restrictLoadersToText that the fallback holds, so a chunk they load without an environment
// gets this one: code run there loads code that sees and sets its globals. The environment is
// fixed when the loader is made, so a load costs the same at any depth of the call stack. Runs
// as a protected call's body.
int bindLoaders(lua_State* L);

// lua_load of a text chunk, handed to the parser in pieces with a look at the clock of the
// limit in force between them, so parsing a long chunk keeps to the limit's time. Returns
// lua_load's status.
int loadTextInPieces(lua_State* L, std::string_view text, const char* chunkName);

} // namespace lua::detail
