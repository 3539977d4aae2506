// A small reader and writer of the JSON the rendezvous speaks: objects,
// arrays, strings, numbers, true/false/null. Nothing here trusts its input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace online {

struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> fields;

  const Json* get(std::string_view key) const;
  std::string string(std::string_view key) const;  // "" when absent or not a string
  long integer(std::string_view key, long fallback) const;
};

// Refuses trailing text, nesting deeper than 32 and anything malformed.
std::optional<Json> parseJson(std::string_view text);

// `text` as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);

}  // namespace online
