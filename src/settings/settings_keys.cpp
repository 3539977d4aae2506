// Reading and writing the key sets' and joypads' lines.
#include "settings/settings_keys.h"

#include <sstream>

#include "fighters/key_names.h"

namespace {

bool readButton(const std::string& word, int& button) {
  // At most two characters, digits only, so std::stoi can neither throw nor overflow. "07" passes
  // as 7; "0" and "00" fail the range test after `button` is already written, so callers read into
  // a scratch value.
  if (word.empty() || word.size() > 2) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  button = std::stoi(word);
  return button >= 1 && button <= MostPadButton;
}

}  // namespace

std::string readKeySetWords(const std::string& value, KeySet& set) {
  std::istringstream in(value);
  // The words go into a copy, so a line that fails at its fourth word leaves `set` as it was.
  KeySet read = set;
  std::string word;
  int count = 0;
  while (in >> word) {
    // A seventh word stops the loop with count at KeyActions + 1, so the one test after the loop
    // refuses both too few and too many.
    if (++count > KeyActions) break;
    const KeyName* key = keyByWord(word.c_str());
    if (!key) return "'" + word.substr(0, 24) + "' is no key a set may use";
    // Only slots this line has filled are compared; later slots still hold the old keys, which may
    // be named again in another place.
    for (int before = 0; before < count - 1; ++before) {
      if (keyOfAction(read, before) == key->code) return "names " + std::string(key->word) + " twice";
    }
    keyOfAction(read, count - 1) = key->code;
  }
  if (count != KeyActions) return "does not name six keys (up, down, left, right, bomb, punch)";
  set = read;
  return "";
}

std::string readPadButtonWords(const std::string& value, PadButtons& pad) {
  std::istringstream in(value);
  std::string bomb, punch, more;
  PadButtons read;
  if (!(in >> bomb >> punch) || (in >> more) || !readButton(bomb, read.bomb) || !readButton(punch, read.punch)) {
    return "is not two buttons from 1 to " + std::to_string(MostPadButton) + " (bomb, punch)";
  }
  if (read.bomb == read.punch) return "gives bomb and punch the same button";
  pad = read;
  return "";
}

KeyClash earlierClash(const KeyMap& keys, int set) {
  // Set 0 has no earlier set, so it gets the default {-1, -1}.
  for (int other = 0; other < set; ++other) {
    for (int a = 0; a < KeyActions; ++a) {
      for (int b = 0; b < KeyActions; ++b) {
        const int key = keyOfAction(keys.sets[set], a);
        if (key == keyOfAction(keys.sets[other], b)) return {other, key};
      }
    }
  }
  return {};
}

std::string keySetWords(const KeySet& set) {
  std::string words;
  for (int action = 0; action < KeyActions; ++action) {
    const KeyName* key = bindableKey(keyOfAction(set, action));
    words += std::string(action ? " " : "") + (key ? key->word : "?");
  }
  return words;
}

std::string padButtonWords(const PadButtons& pad) {
  return std::to_string(pad.bomb) + " " + std::to_string(pad.punch);
}
