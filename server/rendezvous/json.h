// Just enough JSON for the rendezvous: bodies are flat objects of strings
// and booleans; answers are written by hand with quote().
#pragma once
#include <map>
#include <optional>
#include <string>

namespace rdv {

struct Fields {
  std::map<std::string, std::string> text;
  std::map<std::string, bool> flags;
};

// A flat object, or nothing when the text is anything else (nested values,
// numbers, broken escapes, trailing bytes). An empty body is an empty object.
std::optional<Fields> read_object(const std::string& body);
// The text as a JSON string, quotes included.
std::string quote(const std::string& text);

}  // namespace rdv

namespace rdv {
bool valid_utf8(const std::string& text);
}

namespace rdv {
// One message as a member's inbox holds it: {"from":F,"kind":K,"data":D}.
std::string message_text(int from, const std::string& kind, const std::string& data);
}
