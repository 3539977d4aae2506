/*
 * Reads flat JSON request bodies and writes JSON strings and inbox messages. read_object drives a
 * Reader, a cursor that moves once over the body and sorts values into text and flags. quote and
 * message_text go the other way, and valid_utf8 is a separate check on raw bytes.
 */
#include "json.h"

#include <cstdint>

namespace rdv {

namespace {

// Holds a reference, so the body must outlive it. After a false return the cursor and the output
// may be part way through, except that eat and word can be tried again.
struct Reader {
  const std::string& s;
  size_t at = 0;

  void skip_space() {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
  }
  bool eat(char c) {
    skip_space();
    if (at < s.size() && s[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Does not skip spaces; a caller that allows them calls skip_space first.
  bool word(const char* w) {
    size_t n = std::char_traits<char>::length(w);
    if (s.compare(at, n, w) != 0) return false;
    at += n;
    return true;
  }
  bool hex4(uint32_t& out) {
    if (at + 4 > s.size()) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s[at++];
      uint32_t d = (c >= '0' && c <= '9') ? uint32_t(c - '0')
                   : (c >= 'a' && c <= 'f') ? uint32_t(c - 'a' + 10)
                   : (c >= 'A' && c <= 'F') ? uint32_t(c - 'A' + 10) : 99u;
      if (d > 15) return false;
      out = out * 16 + d;
    }
    return true;
  }
  bool escape(std::string& out) {
    if (at >= s.size()) return false;
    char c = s[at++];
    switch (c) {
      case '"': case '\\': case '/': out += c; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return unicode(out);
      default: return false;
    }
  }
  bool unicode(std::string& out) {
    uint32_t cp = 0;
    if (!hex4(cp)) return false;
    // A low surrogate cannot come first; it is only valid after a high one.
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      // Each half gives 10 bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    put_utf8(cp, out);
    return true;
  }
  // The lead byte tells the length and later bytes carry 6 bits each: 0xE9 becomes C3 A9.
  static void put_utf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (at < s.size()) {
      char c = s[at++];
      if (c == '"') return true;
      // Control characters must come escaped; the cast lets UTF-8 bytes through.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c == '\\') {
        if (!escape(out)) return false;
      } else {
        out += c;
      }
    }
    return false;
  }
  bool member(Fields& f) {
    std::string key;
    if (!string(key) || !eat(':')) return false;
    skip_space();
    // The comma makes the result true whatever was stored; for false, the assignment alone would
    // read as a parse failure.
    if (word("true")) return f.flags[key] = true, true;
    if (word("false")) return f.flags[key] = false, true;
    // null is accepted but stored nowhere, so the key looks absent.
    if (word("null")) return true;
    std::string value;
    if (!string(value)) return false;
    f.text[key] = value;
    return true;
  }
};

}  // namespace

std::optional<Fields> read_object(const std::string& body) {
  Fields f;
  Reader r{body};
  r.skip_space();
  if (r.at == body.size()) return f;
  if (!r.eat('{')) return std::nullopt;
  if (!r.eat('}')) {
    do {
      // Every comma must be followed by a member, so {"a":"b",} is refused.
      if (!r.member(f)) return std::nullopt;
    } while (r.eat(','));
    if (!r.eat('}')) return std::nullopt;
  }
  r.skip_space();
  if (r.at != body.size()) return std::nullopt;
  return f;
}

std::string quote(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace rdv

namespace rdv {

bool valid_utf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the number of bytes to follow; -1 marks a byte that cannot
    // start a character.
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // C0 and C1 could only start overlong forms. The last test catches a character cut off by the
    // end of the text.
    if (more < 0 || (more == 1 && c < 0xC2) || i + more >= text.size() + (more ? 0 : 1)) return false;
    uint32_t cp = more ? c & (0x3F >> more) : c;
    for (int k = 1; k <= more; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses values written longer than needed, above 0x10FFFF, or in the surrogate range.
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += more + 1;
  }
  return true;
}

}  // namespace rdv

namespace rdv {

// Member 2 joining as Ann gives {"from":2,"kind":"joined","data":"Ann"}.
std::string message_text(int from, const std::string& kind, const std::string& data) {
  return "{\"from\":" + std::to_string(from) + ",\"kind\":" + quote(kind) +
         ",\"data\":" + quote(data) + "}";
}

}  // namespace rdv
