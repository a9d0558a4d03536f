#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace zf {

enum class ArgType { None, Int, Float, String };

using MessageArg = std::variant<std::monostate, int, float, std::string>;

// A message that objects send each other by name. Each is declared once, as a constant next to
// the code that receives it; the registry learns it when a class says it receives it.
struct MessageDecl {
    std::string_view name;
    ArgType arg;
};

const char* argTypeName(ArgType type);

// The argument converted to what a receiver of `type` expects. Integers widen to floats; any
// other mismatch gives nullopt-like monostate and a false result.
bool convertArg(const MessageArg& in, ArgType type, MessageArg& out);

}  // namespace zf
