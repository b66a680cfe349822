/*
 * Makes and attaches chunk environments: over() creates an empty table whose metatable reads
 * missing names from the fallback and then binds the loaders to it, and setOn() replaces a Lua
 * function's first upvalue with it once that upvalue is named _ENV.
 */
#include "luabind/Environment.hpp"

#include "luabind/TextChunks.hpp"

#include <cstring>

namespace lua {

Environment::Environment(Reference table) : Table(std::move(table)) {}

Environment Environment::over(const Table& fallback) {
    lua_State* L = fallback.state();
    if (!L)
        throw error("an environment needs a table to fall back on");
    detail::StackGuard guard(L);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    fallback.push(L);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    Environment environment{Reference(L, -1)};
    // The stack now holds (environment, fallback), the two argument slots bindLoaders reads.
    fallback.push(L);
    detail::runProtected(L, &detail::bindLoaders, 2, 0);
    return environment;
}

void Environment::setOn(const Function& chunk) const {
    lua_State* L = checkedState();
    detail::StackGuard guard(L);
    chunk.push(L);
    const char* name = lua_iscfunction(L, -1) ? nullptr : lua_getupvalue(L, -1, 1);
    if (!name || std::strcmp(name, "_ENV") != 0)
        throw error("the function has no _ENV upvalue to hold an environment");
    lua_pop(L, 1);
    push(L);
    lua_setupvalue(L, -2, 1);
}

} // namespace lua
