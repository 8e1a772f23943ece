#pragma once
// Outside text (a server's reply, a file, a form) made safe for one log line: control characters,
// line and paragraph separators, bytes that are not UTF-8 and the backslash are written as escapes,
// so such text can neither break a line, forge one nor drive the terminal.
#include <string>
#include <string_view>

namespace engine {

// "\n" "\r" "\t" "\\" by name, other controls and stray bytes as "\xHH", C1 controls and
// U+2028/U+2029 as "\uHHHH"; printable UTF-8 stays as it is.
std::string EscapeForLog(std::string_view text);

}  // namespace engine
