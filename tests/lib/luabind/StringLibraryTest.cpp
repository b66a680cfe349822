// The layer's interruptible string functions, and load, loadfile and dofile, give what Lua's own
// give, errors included.
#include "LuaTestSupport.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs every case through find, match, gmatch, gsub (and rep), then load, and prints all results.
const char* const survey = R"lua(
local cases = {
  {"hello world", "o"}, {"hello world", "l+"}, {"hello world", "l*"}, {"hello world", "l-o"},
  {"hello world", "^h"}, {"hello world", "^w"}, {"hello world", "d$"}, {"a$b", "$b"}, {"x^y", "^x^"},
  {"key = value", "(%w+)%s*=%s*(%w+)"}, {"  trim  ", "^%s*(.-)%s*$"}, {"abc", "()b()"},
  {"THE (quick) fox", "%((%a+)%)"}, {"f(a(b)c)d", "%b()"}, {"[[x]]", "%b[]"}, {"abc", "%bx"},
  {"THE (quick) fox", "%f[%a]%a+"}, {"hello", "%f[%l]"}, {"aaa", "a?a?a?aaa"}, {"abab", "(ab)%1"},
  {"x = 1, y = 22", "(%a)%s*=%s*(%d+)"}, {"a.b-c", "[%.%-]"}, {"a]b", "[]]"}, {"a-b", "[a-]"},
  {"Z9_", "[^%w]"}, {"tab\tx", "%c"}, {"0x1F", "%x+"}, {"AbC", "%u%l%u"}, {"a,b;c", "%p"},
  {"", ""}, {"", "a*"}, {"abc", ""}, {"abc", ".-"}, {"aXb", "%W"}, {"a.b", "%."}, {"zz", "%z"},
  {"abc", "[a-c]+"}, {"abc", "[^a-b]"}, {"one two  three", "%S+"}, {"a\0b", "%z"}, {"a\0b", "\0"},
  {"abc", "(a)(b)(c)"}, {"abc", "((a)(b))"}, {"abc", "a("}, {"abc", "a)"}, {"abc", "%"},
  {"abc", "[a"}, {"abc", "%f"}, {"abc", "%1"}, {"aa", "(a)%2"}, {"aa", "(a%1)"}, {"abc", "(()"},
  {"ab", "%g+"}, {"caaab", "a-b"}, {"x", "[%a-z]"}, {"-", "[a%-z]"}, {"abc", "[%]"},
  {"abc", "^"}, {"hello hello", "^(h)"}, {"word end", "%f[%z]"}, {"x^x", "^x"}, {"((a)", "%b(("},
  {"", ("x*"):rep(200)}, {"yz", ("x-"):rep(300)}, {"xy", ("x*"):rep(250) .. "y"}, {"ab", ("a?"):rep(199)},
  {"xxx", ("x*"):rep(150)}, {"", ("x*"):rep(199) .. "(x*)"}, {"a", ("a+"):rep(201)},
}
local out = {}
local function put(...) local n = select('#', ...) local t = {} for i = 1, n do t[i] = tostring((select(i, ...))) end out[#out + 1] = table.concat(t, ",") end
local function try(f, ...) local r = table.pack(pcall(f, ...)) put(table.unpack(r, 1, r.n)) end
for _, c in ipairs(cases) do
  local s, p = c[1], c[2]
  for _, init in ipairs({1, 2, -2, 0, 20}) do
    try(string.find, s, p, init) try(string.match, s, p, init) try(string.find, s, p, init, true)
  end
  try(function() local r = {} for a, b in string.gmatch(s, p) do r[#r + 1] = tostring(a) .. "|" .. tostring(b) end return table.concat(r, " ") end)
  try(function() local r = {} for a in string.gmatch(s, p, 2) do r[#r + 1] = tostring(a) end return table.concat(r, " ") end)
  try(string.gsub, s, p, "<%0>") try(string.gsub, s, p, "[%1]", 2) try(string.gsub, s, p, "%2")
  try(string.gsub, s, p, {a = "A", hello = false, b = 7}) try(string.gsub, s, p, function(...) return select('#', ...) end)
  try(string.gsub, s, p, "%x") try(string.gsub, s, p, "100%%") try(string.gsub, s, p, "%")
end
try(string.gsub, "abc", "%w", function() return {} end) try(string.gsub, "abc", "%w", true)
for _, r in ipairs({{"ab", 3}, {"ab", 3, ", "}, {"", 4, "-"}, {"x", 0}, {"x", -1, "y"}, {"ab", 1}, {"a", 1, "sep"}}) do
  try(string.rep, table.unpack(r))
end
try(string.rep, "x", 2^40)
-- load, which hands its chunk to the parser in pieces: names, errors and lines across pieces.
local long = "local s = [[" .. ("x"):rep(9000) .. "]] return #s" .. ("\n+ 1"):rep(3000)
local function pieces(...) local t, i = {...}, 0 return function() i = i + 1 return t[i] end end
local function run(...) local f, why = load(...) if not f then return why end return f(7) end
for _, chunk in ipairs({"return 1 + 1", "x =", 5, "return ...", long, long .. " +", "\27Lua"}) do
  try(run, chunk, nil, "t") try(run, chunk, "=name", "t") try(run, pieces(chunk, ""), nil, "t")
end
try(run, pieces("return ", "4", "2")) try(run, pieces("return 1", {})) try(run, function() error("no") end)
try(run, "return x", "env", "t", {x = 3}) try(run, pieces("return x"), "env", "t", {x = 4}) try(load)
-- Modes as Lua reads them; precompiled chunks only where Lua refuses them too.
for _, mode in ipairs({"b", "t", "bt", "x", 1}) do try(run, "return 2", "=m", mode) try(run, pieces("return ", "3"), nil, mode) end
for _, mode in ipairs({"t", "x", ""}) do try(run, string.dump(run), "=d", mode) try(run, pieces("\27", "Lua"), nil, mode) end
try(load, "return 1", nil, {}) try(load, "return 1", {}) try(load, {}, "n", {})
-- Files (in the folder "files") with a '#' first line or a byte-order mark, and where their errors stand.
local function runfile(...) local f, why = loadfile(...) if not f then return why end return f(7) end
for _, name in ipairs({"hash", "bom", "bomhash", "late"}) do
  local file = files .. "/" .. name .. ".lua"
  try(runfile, file) try(runfile, file, "t", {x = 5}) try(runfile, file, "b") try(runfile, file, "t", nil) try(dofile, file)
end
try(runfile, files .. "/hashbinary.lua", "t") try(runfile, files .. "/hashbinary.lua", "x") try(runfile, files .. "/hash.lua", {})
return table.concat(out, "\n")
)lua";

// Runs the survey in L with the folder's path as the global files, and returns the joined results.
// Every case inside goes through pcall, so expected errors become result text; "failed: " appears
// only if the survey itself cannot load or stops. The same function runs against stock Lua and
// against the layer, so the two texts can be compared line for line.
std::string surveyOf(lua_State* L, const testsupport::TempFolder& files) {
    lua_pushstring(L, files.path().c_str());
    lua_setglobal(L, "files");
    // On either failure the error object is on top of the stack, and it is read as text here.
    if (luaL_loadstring(L, survey) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK)
        return std::string("failed: ") + lua_tostring(L, -1);
    std::size_t length = 0;
    // Reading the length keeps embedded zero bytes, which cases such as "a\0b" put into results;
    // building from the pointer alone would stop at the first zero.
    const char* text = lua_tolstring(L, -1, &length);
    std::string result(text, length);
    // Popping the result leaves the stack as it was before the call.
    lua_pop(L, 1);
    return result;
}

TEST(LuabindStringLibrary, PatternFunctionsAndRepGiveWhatLuasOwnGive) {
    // The reference is stock Lua with every standard library open, and lua_close runs when the
    // pointer goes.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> reference(luaL_newstate(), &lua_close);
    luaL_openlibs(reference.get());
    lua::State state;
    // The layer's state opens only what the survey calls: base functions, string, and table for
    // pack, unpack and concat.
    state.open({lua::Library::base, lua::Library::string, lua::Library::table});
    const testsupport::TempFolder files;
    // Lua's file loader skips a first line starting with '#', so the chunk starts on the next
    // line.
    files.write("hash.lua", "#!/usr/bin/env lua\nreturn ..., x, 1");
    // The UTF-8 byte-order mark stands alone before the code.
    files.write("bom.lua", "\xEF\xBB\xBFreturn ..., x, 2");
    // The byte-order mark and a '#' line come together, with a CRLF line ending.
    files.write("bomhash.lua", "\xEF\xBB\xBF# first line\r\nreturn ..., x, 3");
    // The error sits on the fourth line, so the position in its message shows whether the skipped
    // '#' line is still counted.
    files.write("late.lua", "#!lua\nlocal a = ...\n\nerror('late ' .. tostring(x))\n");
    // The binary chunk signature follows the '#' line, which tests whether the mode check applies
    // after the skipped line.
    files.write("hashbinary.lua", "#!lua\n\x1bLua");
    // Expected results come from stock Lua at run time instead of being written out.
    const std::string expected = surveyOf(reference.get(), files);
    const std::string got = surveyOf(state.handle(), files);
    // Only the reference is checked for "failed:", because a failing layer shows up as a mismatch
    // below.
    ASSERT_EQ(expected.find("failed:"), std::string::npos) << expected;
    std::size_t line = 0, at = 0;
    // Compared line by line, so a difference names its case.
    while (at < expected.size() || at < got.size()) {
        const std::size_t expectedEnd = expected.find('\n', at), gotEnd = got.find('\n', at);
        const std::string want = expected.substr(at, expectedEnd - at), have = got.substr(at, gotEnd - at);
        // The count gives the line on which the texts differ, which maps to a case in the survey's
        // output order.
        ASSERT_EQ(have, want) << "result " << line;
        at = expectedEnd == std::string::npos ? expected.size() : expectedEnd + 1;
        ++line;
    }
}

} // namespace
