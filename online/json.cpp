/*
 * Turns JSON text into a tree of Json values, looks fields up in it, and quotes strings for
 * sending. One Reader carries a single cursor through the text: value() picks a parser by the next
 * character, and arrays and objects call value() again for what they hold. A false at any depth
 * travels straight up to parseJson, which then returns nothing, so a half-filled tree never
 * reaches the caller. For the same reason the parsers need not put the cursor back when they fail.
 */
#include "json.h"

#include <cmath>
#include <cstdlib>

namespace online {

namespace {

// The text is only viewed, so it must outlive the Reader. The cursor never passes the end of it,
// which word() relies on, since substr throws beyond the end.
struct Reader {
  std::string_view in;
  size_t at = 0;
  int depth = 0;

  void skipSpace() {
    while (at < in.size() && (in[at] == ' ' || in[at] == '\t' || in[at] == '\n' || in[at] == '\r')) ++at;
  }
  bool take(char c) {
    skipSpace();
    if (at < in.size() && in[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    if (in.substr(at, w.size()) != w) return false;
    at += w.size();
    return true;
  }
  bool value(Json& out);
  bool string(std::string& out);
  bool hex4(unsigned& out);
  bool number(Json& out);
  bool array(Json& out);
  bool object(Json& out);
};

// The first byte tells the length and each later byte carries six bits. For example 0x20AC becomes
// E2 82 AC.
void putUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Reader::hex4(unsigned& out) {
  if (at + 4 > in.size()) return false;
  out = 0;
  for (int i = 0; i < 4; ++i) {
    char c = in[at++];
    // 16 cannot be a hex digit's value, so it marks any other character.
    unsigned d = c >= '0' && c <= '9' ? unsigned(c - '0')
                 : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                        : 16u;
    if (d == 16) return false;
    out = out * 16 + d;
  }
  return true;
}

bool Reader::string(std::string& out) {
  if (!take('"')) return false;
  while (at < in.size()) {
    char c = in[at++];
    if (c == '"') return true;
    // Raw control characters must come escaped. Without the cast, bytes from 0x80 up would be
    // negative where char is signed, and be refused too.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at >= in.size()) return false;
    char e = in[at++];
    // The two strings pair up by position: n is at index 5 in plain, and index 5 in meant is the
    // newline.
    const char* plain = "\"\\/bfnrt";
    const char* meant = "\"\\/\b\f\n\r\t";
    if (const char* p = std::char_traits<char>::find(plain, 8, e)) {
      out += meant[p - plain];
      continue;
    }
    unsigned cp = 0;
    if (e != 'u' || !hex4(cp)) return false;
    if (cp >= 0xD800 && cp < 0xDC00) {
      unsigned low = 0;
      if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    putUtf8(out, cp);
  }
  return false;
}

bool Reader::number(Json& out) {
  size_t start = at;
  if (at < in.size() && in[at] == '-') ++at;
  while (at < in.size() && std::string_view("0123456789.eE+-").find(in[at]) != std::string_view::npos) ++at;
  // A copy, because strtod needs a terminating zero that the view may lack.
  std::string digits(in.substr(start, at - start));
  if (digits.empty() || digits == "-") return false;
  char* end = nullptr;
  out.kind = Json::Kind::Number;
  out.number = std::strtod(digits.c_str(), &end);
  // The scan above takes number characters in any order; strtod must then use them all. "1-2"
  // stops at the minus and is refused, and so is "1e999", which is infinite.
  return end == digits.c_str() + digits.size() && std::isfinite(out.number);
}

bool Reader::array(Json& out) {
  out.kind = Json::Kind::Array;
  // The empty array is handled apart because a value must follow every comma, which is also what
  // refuses "[1,]".
  if (take(']')) return true;
  do {
    out.items.emplace_back();
    if (!value(out.items.back())) return false;
  } while (take(','));
  return take(']');
}

bool Reader::object(Json& out) {
  out.kind = Json::Kind::Object;
  if (take('}')) return true;
  do {
    std::string key;
    Json item;
    if (!string(key) || !take(':') || !value(item)) return false;
    // A repeated key is kept as a second entry; get() finds the first.
    out.fields.emplace_back(std::move(key), std::move(item));
  } while (take(','));
  return take('}');
}

bool Reader::value(Json& out) {
  skipSpace();
  // The depth limit bounds the recursion, so deeply nested input cannot exhaust the stack: a 33rd
  // level is refused.
  if (at >= in.size() || ++depth > 32) return false;
  bool ok = false;
  char c = in[at];
  // The opening bracket is stepped over here, whereas string() takes its own quote.
  if (c == '{') ok = (++at, object(out));
  else if (c == '[') ok = (++at, array(out));
  else if (c == '"') ok = (out.kind = Json::Kind::String, string(out.text));
  else if (word("true")) ok = (out.kind = Json::Kind::Bool, out.flag = true, true);
  else if (word("false")) ok = (out.kind = Json::Kind::Bool, true);
  else if (word("null")) ok = true;
  else ok = number(out);
  --depth;
  return ok;
}

}  // namespace

// The pointer leads into this object's own fields and is good only while they are unchanged.
// Anything but an object has no fields and gives null.
const Json* Json::get(std::string_view key) const {
  for (const auto& [name, item] : fields)
    if (name == key) return &item;
  return nullptr;
}

std::string Json::string(std::string_view key) const {
  const Json* j = get(key);
  return j && j->kind == Kind::String ? j->text : std::string();
}

long Json::integer(std::string_view key, long fallback) const {
  const Json* j = get(key);
  // A fraction such as 1.5 gives the fallback, not a rounded number. The bounds below stay where a
  // double still holds each whole number exactly.
  if (!j || j->kind != Kind::Number || j->number != std::floor(j->number)) return fallback;
  if (j->number < -1e15 || j->number > 1e15) return fallback;
  return static_cast<long>(j->number);
}

std::optional<Json> parseJson(std::string_view text) {
  Reader r{text};
  Json out;
  if (!r.value(out)) return std::nullopt;
  // Space after the value is fine, anything else is not: "{} x" is refused.
  r.skipSpace();
  if (r.at != text.size()) return std::nullopt;
  return out;
}

std::string jsonQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace online
