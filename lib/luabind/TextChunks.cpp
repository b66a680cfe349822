#include "luabind/TextChunks.hpp"

#include "engine/resources/RegularFile.hpp"
#include "luabind/InstructionLimit.hpp"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace lua::detail {

namespace {

// The parser takes this much of a chunk between two looks at the clock.
constexpr std::size_t pieceSize = 4096;

// Lua tells a precompiled chunk from text by its first byte alone. Where the mode given lets
// lua_load take one, the reader refuses it before the parser sees that byte, with these words;
// where the mode given refuses it, lua_load does so itself, naming that mode.
constexpr const char* binaryRefusal = "binary chunks are not loaded";

// Whether lua_load would take a precompiled chunk under `mode` (none reads as "bt").
bool allowsBinary(const char* mode) {
    return !mode || std::strchr(mode, 'b') != nullptr;
}

[[noreturn]] void refuseBinary(lua_State* L) {
    lua_pushstring(L, binaryRefusal);
    lua_error(L);
    throw std::logic_error(binaryRefusal); // not reached: lua_error does not return
}

struct TextPieces {
    std::string_view left;
    bool firstByteToCheck;
};

const char* readPiece(lua_State* L, void* data, std::size_t* size) {
    checkDeadline(L);
    auto& pieces = *static_cast<TextPieces*>(data);
    const std::string_view piece = pieces.left.substr(0, pieceSize);
    if (pieces.firstByteToCheck && !piece.empty() && piece.front() == LUA_SIGNATURE[0])
        refuseBinary(L);
    pieces.firstByteToCheck = false;
    pieces.left.remove_prefix(piece.size());
    *size = piece.size();
    return piece.empty() ? nullptr : piece.data();
}

int loadPieces(lua_State* L, std::string_view text, const char* chunkName, const char* mode,
               bool checkFirstByte) {
    TextPieces pieces{text, checkFirstByte};
    return lua_load(L, &readPiece, &pieces, chunkName, mode);
}

// A loader bound to an environment (see bindLoaders) holds it as upvalue `slot`; the global
// table's loaders hold none, and their chunks keep the globals lua_load gives them.
bool pushBoundEnvironment(lua_State* L, int slot) {
    if (lua_isnone(L, lua_upvalueindex(slot)))
        return false;
    lua_pushvalue(L, lua_upvalueindex(slot));
    return true;
}

// Gives the chunk on top of the stack the environment its loader is bound to.
void takeBoundEnvironment(lua_State* L) {
    if (pushBoundEnvironment(L, 1) && !lua_setupvalue(L, -2, 1))
        lua_pop(L, 1);
}

// Returns the piece on top of the stack to "load". While the chunk's first byte is still to come
// (upvalue 4), a precompiled chunk is refused.
int handOver(lua_State* L) {
    if (!lua_toboolean(L, lua_upvalueindex(4)) || !lua_isstring(L, -1))
        return 1;
    std::size_t size = 0;
    const char* piece = lua_tolstring(L, -1, &size);
    if (size == 0)
        return 1;
    if (piece[0] == LUA_SIGNATURE[0])
        refuseBinary(L);
    lua_pushboolean(L, 0);
    lua_replace(L, lua_upvalueindex(4));
    return 1;
}

// The reader "load" gets instead of a chunk: hands over in pieces the string (upvalue 2) that the
// reader function given (upvalue 1, or nil for a string chunk) returned, from offset upvalue 3.
// A short string, a number or nil goes to "load" as the function returned it, as do its errors;
// a precompiled chunk is refused (see handOver). Being called from C, each call looks at the clock.
int readChunkInPieces(lua_State* L) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, lua_upvalueindex(2), &length);
    auto offset = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(3)));
    if (offset >= length) {
        if (lua_isnil(L, lua_upvalueindex(1)))
            return 0;
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_call(L, 0, 1);
        const int type = lua_type(L, -1);
        if (type != LUA_TNIL && type != LUA_TSTRING && type != LUA_TNUMBER) {
            // Said where the code that called load stands (level 3: above this reader, the
            // original load and loadAsText), as Lua's own load says it.
            luaL_where(L, 3);
            lua_pushliteral(L, "reader function must return a string");
            lua_concat(L, 2);
            return lua_error(L);
        }
        if (type != LUA_TSTRING || lua_rawlen(L, -1) <= pieceSize)
            return handOver(L);
        lua_pushvalue(L, -1);
        lua_replace(L, lua_upvalueindex(2));
        text = lua_tolstring(L, -1, &length);
        offset = 0;
    }
    const std::size_t piece = std::min(pieceSize, length - offset);
    lua_pushlstring(L, text + offset, piece);
    lua_pushinteger(L, static_cast<lua_Integer>(offset + piece));
    lua_replace(L, lua_upvalueindex(3));
    return handOver(L);
}

// Replaces load's chunk (argument 1), a string or a reader function, by a reader that hands it
// over in pieces. A string chunk names itself unless a name is given, as Lua's load has it.
void readInPieces(lua_State* L, bool checkFirstByte) {
    const int type = lua_type(L, 1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        if (lua_isnil(L, 2)) {
            lua_pushvalue(L, 1);
            lua_tostring(L, -1);
            lua_replace(L, 2);
        }
        lua_pushnil(L);
        lua_pushvalue(L, 1);
        lua_tostring(L, -1);
    } else {
        lua_pushvalue(L, 1);
        lua_pushliteral(L, "");
    }
    lua_pushinteger(L, 0);
    lua_pushboolean(L, checkFirstByte);
    lua_pushcclosure(L, &readChunkInPieces, 4);
    lua_replace(L, 1);
}

// load(chunk [, name [, mode [, env]]]) through the original (upvalue 1), the chunk handed over in
// pieces and never a precompiled one. Without an environment (load tells a nil one from none)
// the chunk gets the one the loader is bound to (upvalue 2), if any.
int loadAsText(lua_State* L) {
    // Checked before the arguments are filled up, in the order of Lua's load, so the messages
    // are its own.
    const bool checkFirstByte = allowsBinary(luaL_optstring(L, 3, "bt"));
    luaL_optstring(L, 2, nullptr);
    if (const int type = lua_type(L, 1); type != LUA_TSTRING && type != LUA_TNUMBER)
        luaL_checktype(L, 1, LUA_TFUNCTION);
    const bool withEnvironment = !lua_isnone(L, 4);
    lua_settop(L, withEnvironment ? 4 : 3);
    if (!withEnvironment)
        pushBoundEnvironment(L, 2);
    readInPieces(L, checkFirstByte);
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// Whether the file is the game's standard input: a regular file can be, for a game started with
// `< file`, and the console never reads what the game is fed.
bool isStandardInput(const char* name) {
    struct stat file {};
    struct stat input {};
    return ::stat(name, &file) == 0 && ::fstat(STDIN_FILENO, &input) == 0 && file.st_dev == input.st_dev &&
           file.st_ino == input.st_ino;
}

// What Lua's file loader passes over before the chunk: a UTF-8 byte-order mark, then a first line
// starting with '#' up to its newline, which stays so lines keep their numbers. A precompiled
// chunk after such a line starts the text, as Lua reads it.
std::string_view skipFileHeader(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    if (!text.starts_with('#'))
        return text;
    text.remove_prefix(std::min(text.find('\n'), text.size()));
    if (text.size() > 1 && text[1] == LUA_SIGNATURE[0])
        text.remove_prefix(1);
    return text;
}

// Pushes the chunk of the file named by argument 1, loaded under `mode`, and returns true, or
// pushes the reason and returns false. The file is read like every other file of the game
// (orv::readRegularFile): a pipe or a device is refused rather than waited on. Without a name Lua
// would read standard input: refused too.
bool loadTextFile(lua_State* L, const char* mode) {
    const char* name = luaL_optstring(L, 1, nullptr);
    if (!name || isStandardInput(name)) {
        lua_pushliteral(L, "cannot read standard input");
        return false;
    }
    std::string text;
    try {
        text = orv::readRegularFile(name, orv::FileLimit::Content);
    } catch (const std::exception& error) {
        lua_pushstring(L, error.what());
        return false;
    }
    const std::string chunkName = std::string("@") + name;
    return loadPieces(L, skipFileHeader(text), chunkName.c_str(), mode, allowsBinary(mode)) == LUA_OK;
}

// loadfile(name [, mode [, env]]); bound to an environment by upvalue 1, if any.
int loadTextFileChunk(lua_State* L) {
    // The name is checked before the mode, as Lua's loadfile does.
    luaL_optstring(L, 1, nullptr);
    const char* mode = luaL_optstring(L, 2, nullptr);
    const bool withEnvironment = !lua_isnone(L, 3);
    if (!loadTextFile(L, mode)) {
        luaL_pushfail(L);
        lua_insert(L, -2);
        return 2;
    }
    if (!withEnvironment) {
        takeBoundEnvironment(L);
    } else {
        lua_pushvalue(L, 3);
        if (!lua_setupvalue(L, -2, 1))
            lua_pop(L, 1);
    }
    return 1;
}

// dofile(name); bound to an environment by upvalue 1, if any.
int doTextFile(lua_State* L) {
    lua_settop(L, 1);
    if (!loadTextFile(L, nullptr))
        return lua_error(L);
    takeBoundEnvironment(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

} // namespace

int loadTextInPieces(lua_State* L, std::string_view text, const char* chunkName) {
    // Nobody asked for mode "t" here: the refusal is the reader's, which names none.
    return loadPieces(L, text, chunkName, "t", true);
}

int restrictLoadersToText(lua_State* L) {
    if (lua_getglobal(L, "load") == LUA_TFUNCTION) {
        lua_pushcclosure(L, &loadAsText, 1);
        lua_setglobal(L, "load");
    } else {
        lua_pop(L, 1);
    }
    lua_pushcfunction(L, &loadTextFileChunk);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, &doTextFile);
    lua_setglobal(L, "dofile");
    return 0;
}

int bindLoaders(lua_State* L) {
    const struct {
        const char* name;
        lua_CFunction loader;
    } loaders[] = {{"load", &loadAsText}, {"loadfile", &loadTextFileChunk}, {"dofile", &doTextFile}};
    for (const auto& [name, loader] : loaders) {
        lua_getfield(L, 2, name);
        if (lua_tocfunction(L, -1) == loader) {
            lua_pushstring(L, name);
            // load calls through the original Lua load, its first upvalue.
            const int original = loader == &loadAsText && lua_getupvalue(L, -2, 1) ? 1 : 0;
            lua_pushvalue(L, 1);
            lua_pushcclosure(L, loader, original + 1);
            lua_rawset(L, 1);
        }
        lua_pop(L, 1);
    }
    return 0;
}

} // namespace lua::detail
