// The settings text: one "key = value" a line, '#' starts a comment line.
// Values are words where a word says more than a number.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "fighters/key_names.h"

namespace {

// The upper bound for both window sides when read; the lower bounds differ for width and height.
constexpr int MaxWindowSide = 16384;

// A word's place in its table is the number stored in the settings: "event" is 0, "full-power" 2.
// Reading goes through wordIndex and writing through word, so reordering a table changes what
// existing files mean.
const char* const modeWords[] = {"event", "standard", "full-power"};
const char* const sourceWords[] = {"keys1", "keys2", "keys3",    "pad1", "pad2",
                                   "pad3",  "pad4",  "computer", "none"};
const char* const onOffWords[] = {"on", "off"};  // falling_bombs, sound: 0 on, 1 off
const char* const yesNoWords[] = {"no", "yes"};  // fullscreen: false, true
// In the order of modeWords, because settingsText pairs lengthKeys[mode] with the length of that
// mode.
const char* const lengthKeys[] = {"match_seconds_event", "match_seconds_standard", "match_seconds_full_power"};
const char* const controlKeys[] = {"control1", "control2", "control3", "control4"};
// match_goal: the words of goalChoices (core/setup_choices.h), in its order.
const char* const goalWords[] = {"3", "5", "10", "endless"};
// readGoal and goalWord use one index for both goalWords and goalChoices, so a choice without its
// word would read past the end. Only the count is checked here, not the order.
static_assert(sizeof goalWords / sizeof goalWords[0] == GoalChoiceCount, "one word per goal choice");
// strength1 to strength4, by strength number: StrengthNormal, StrengthEasy, StrengthHard.
const char* const strengthWords[] = {"normal", "easy", "hard"};
const char* const strengthKeys[] = {"strength1", "strength2", "strength3", "strength4"};
const char* const keySetKeys[] = {"keyset1", "keyset2", "keyset3"};
const char* const padButtonKeys[] = {"joypad1_buttons", "joypad2_buttons", "joypad3_buttons", "joypad4_buttons"};

// An exact, case-sensitive match, or -1. It looks up keys as well as values, so a numbered key
// such as "control3" becomes index 2 of its settings array.
template <int N>
int wordIndex(const std::string& value, const char* const (&words)[N]) {
  for (int i = 0; i < N; ++i) {
    if (value == words[i]) return i;
  }
  return -1;
}

// A value the menu keeps in range anyway; a stray one is written as the nearest.
template <int N>
const char* word(const char* const (&words)[N], int i) {
  return words[i < 0 ? 0 : (i >= N ? N - 1 : i)];
}

template <int N>
std::string wordList(const char* const (&words)[N]) {
  // The last word is joined by " or " and the others by commas: modeWords gives "event, standard
  // or full-power", onOffWords "on or off".
  std::string list;
  for (int i = 0; i < N; ++i) {
    list += std::string(i == 0 ? "" : i == N - 1 ? " or " : ", ") + words[i];
  }
  return list;
}

// `out` is written only on success; readRange relies on this to keep the old value and quote it in
// the complaint.
bool readNumber(const std::string& value, int lo, int hi, int& out) {
  // Nine digits make at most 999999999, which fits an int, so atoi can't overflow. A sign fails
  // the digit test below, so negative numbers are refused too.
  if (value.empty() || value.size() > 9) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  const int n = std::atoi(value.c_str());
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

std::string trim(const std::string& s) {
  // The '\r' lets a file with Windows line ends read the same, since lines are split at '\n'
  // alone.
  const char* space = " \t\r";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Where a bad line is. Only the first bad line of a file is told, on one
// line of stderr that also counts the others: a file of garbage is one line.
struct Complaints {
  std::string first;
  int more = 0;
};

// Made afresh for each line and holding references, so it must not outlive the file name and the
// Complaints it was built from. All lines of one parse share the same `told`.
struct Line {
  const std::string& where;
  int number;
  Complaints& told;
};

// Keeps the first message and only counts the later ones; parseSettings adds the count and prints
// once at the end.
void complain(const Line& line, const std::string& what) {
  if (!line.told.first.empty()) {
    ++line.told.more;
    return;
  }
  line.told.first = "quentariso: " + line.where + ":" + std::to_string(line.number) + ": " + what;
}

// A short, printable piece of what the file holds, fit to quote.
std::string quoted(const std::string& text) {
  // Counted in bytes. A longer text gets "..." before the closing quote, and each byte outside
  // printable ASCII shows as one '?'.
  constexpr size_t Most = 24;
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < Most; ++i) {
    const unsigned char c = (unsigned char)text[i];
    out += c >= 0x20 && c < 0x7f ? (char)c : '?';
  }
  return out + (text.size() > Most ? "...'" : "'");
}

// `kept` is the value still in force, so callers must pass the field as it stands after the failed
// read.
void badValue(const Line& line, const std::string& key, const std::string& value,
              const std::string& wanted, const std::string& kept) {
  complain(line, key + " = " + quoted(value) + " is not " + wanted + "; using " + kept);
}

template <int N>
void readWord(const Line& line, const std::string& key, const std::string& value,
              const char* const (&words)[N], int& field) {
  // A word not in the table leaves `field` alone, so it keeps its default or what an earlier line
  // with the same key gave it.
  const int i = wordIndex(value, words);
  if (i >= 0) {
    field = i;
  } else {
    badValue(line, key, value, wordList(words), word(words, field));
  }
}

void readRange(const Line& line, const std::string& key, const std::string& value, int lo,
               int hi, int& field) {
  if (!readNumber(value, lo, hi, field)) {
    badValue(line, key, value, "a whole number from " + std::to_string(lo) + " to " +
                                   std::to_string(hi), std::to_string(field));
  }
}

void readGoal(const Line& line, const std::string& key, const std::string& value, int& goal) {
  // `goal` holds the choice's value, not its index, so it is turned into an index for readWord and
  // back afterwards. A goal not in goalChoices starts as the last choice, endless.
  int index = GoalChoiceCount - 1;
  for (int i = 0; i < GoalChoiceCount; ++i) {
    if (goalChoices[i] == goal) index = i;
  }
  readWord(line, key, value, goalWords, index);
  // After a refused word the index is unchanged, so this puts the old goal back.
  goal = goalChoices[index];
}

std::string goalWord(int goal) {
  for (int i = 0; i < GoalChoiceCount; ++i) {
    if (goalChoices[i] == goal) return goalWords[i];
  }
  return "endless";
}

void readLength(const Line& line, const std::string& key, const std::string& value, int& field) {
  // Read into `n` first, because readNumber accepts 100 and only the test for multiples of 30
  // refuses it; reading straight into `field` would leave the 100 there.
  int n = 0;
  if (readNumber(value, 90, 180, n) && n % 30 == 0) {
    field = n;
  } else {
    badValue(line, key, value, "90, 120, 150 or 180", std::to_string(field));
  }
}

// A sound level: 0 to 100 in steps of SoundStep.
void readLevel(const Line& line, const std::string& key, const std::string& value, int& field) {
  int n = 0;
  if (readNumber(value, 0, 100, n) && n % SoundStep == 0) {
    field = n;
  } else {
    badValue(line, key, value, "0 to 100 in steps of " + std::to_string(SoundStep),
             std::to_string(field));
  }
}

// The sound controls' keys and the sight's; false when `key` is none of them.
bool readSoundPair(SoundChoice& sound, SightChoice& sight, const Line& line, const std::string& key,
                   const std::string& value) {
  if (key == "music_volume") {
    readLevel(line, key, value, sound.music);
  } else if (key == "effects_volume") {
    readLevel(line, key, value, sound.effects);
  } else if (key == "sound") {
    // onOffWords has "on" at 0, so the index counts as "off": sound off is muted. high_contrast
    // below uses the same table with the sense turned round, since there "on" means true.
    int off = sound.muted ? 1 : 0;
    readWord(line, key, value, onOffWords, off);
    sound.muted = off == 1;
  } else if (key == "high_contrast") {
    int off = sight.highContrast ? 0 : 1;
    readWord(line, key, value, onOffWords, off);
    sight.highContrast = off == 0;
  } else {
    // False means only that the key belongs to someone else. A known key with a bad value still
    // returns true, after its complaint, so readPair doesn't also call it unknown.
    return false;
  }
  return true;
}

// An address or a file name for online play: printable, up to 255 bytes.
bool readServerPair(OnlineServers& online, const Line& line, const std::string& key, const std::string& value) {
  std::string* field = key == "rendezvous" ? &online.rendezvous : key == "rendezvous_ca" ? &online.rendezvousCa : nullptr;
  if (!field) return false;
  bool printable = !value.empty() && value.size() <= 255;
  // Spaces are refused here, unlike in a player's name. Bytes above 0x7e fail one of the two
  // comparisons whether char is signed or not.
  for (const char c : value) printable = printable && c > 0x20 && c < 0x7f;
  if (printable) {
    *field = value;
  } else {
    complain(line, key + " = " + quoted(value) + " is not an address or file name of up to 255 characters; ignored");
  }
  return true;
}

// The player's name: printable, 1 to 15 characters.
bool readNamePair(OnlineServers& online, const Line& line, const std::string& key, const std::string& value) {
  if (key != "name") return false;
  bool printable = !value.empty() && value.size() <= 15;
  // Spaces inside a name are kept; those at its ends were trimmed by parseSettings before the
  // length is checked.
  for (const char c : value) printable = printable && c >= 0x20 && c < 0x7f;
  if (printable) {
    online.playerName = value;
  } else {
    complain(line, key + " = " + quoted(value) + " is not a name of 1 to 15 printable characters; ignored");
  }
  return true;
}

// A key set's or a joypad's line; false when `key` is neither. `keyLines`
// keeps where each set was read, for a set that shares keys with another.
bool readKeysPair(Settings& s, const Line& line, const std::string& key, const std::string& value, int keyLines[3]) {
  const int set = wordIndex(key, keySetKeys), pad = wordIndex(key, padButtonKeys);
  std::string why;
  if (set >= 0) {
    why = readKeySetWords(value, s.keys.sets[set]);
    // Recorded only for a line that was accepted. Line numbers start at 1, so 0 means that no line
    // of the file set these keys.
    if (why.empty()) keyLines[set] = line.number;
  } else if (pad >= 0) {
    why = readPadButtonWords(value, s.keys.pads[pad]);
  } else {
    return false;
  }
  if (!why.empty()) complain(line, key + " " + why + "; using the default keys for it");
  return true;
}

// A set that shares a key with an earlier one is refused, and so is the
// earlier one when the refused set's own keys are what it shares.
void refuseSharedKeys(Settings& s, const std::string& where, const int keyLines[3], Complaints& told) {
  // Putting one set back to its defaults can make it clash with another set, so the search starts
  // over after each refusal. It ends only as long as the sets of defaultKeyMap share no key with
  // one another.
  for (bool again = true; again;) {
    again = false;
    for (int set = 1; set < 3 && !again; ++set) {
      const KeyClash clash = earlierClash(s.keys, set);
      if (clash.set < 0) continue;
      // The later set gives way if a line of the file changed it from its defaults; otherwise the
      // earlier one does. If keyset1 names a default key of keyset2 and the file has no keyset2
      // line, keyLines[1] is 0 and keyset1 is refused.
      const int refused = keyLines[set] > 0 && s.keys.sets[set] != defaultKeyMap.sets[set] ? set : clash.set;
      const KeyName* name = bindableKey(clash.key);
      complain({where, keyLines[refused], told}, std::string(keySetKeys[refused]) + " shares " +
                                                     (name ? name->word : "a key") + " with " +
                                                     keySetKeys[refused == set ? clash.set : set] +
                                                     "; using the default keys for it");
      s.keys.sets[refused] = defaultKeyMap.sets[refused];
      again = true;
    }
  }
}

void readPair(Settings& s, const Line& line, const std::string& key, const std::string& value) {
  SetupChoices& c = s.setup;
  // Each lookup gives -1 unless the key is in its table, and no key is in two of them, so the
  // order of the branches below doesn't matter.
  const int control = wordIndex(key, controlKeys);
  const int strength = wordIndex(key, strengthKeys);
  const int length = wordIndex(key, lengthKeys);
  if (key == "mode") {
    readWord(line, key, value, modeWords, c.mode);
  } else if (control >= 0) {
    readWord(line, key, value, sourceWords, c.controls[control]);
  } else if (key == "speed_limit") {
    readRange(line, key, value, 1, 6, c.speedLimit);
  } else if (key == "falling_bombs") {
    readWord(line, key, value, onOffWords, c.fallingBombs);
  } else if (key == "match_seconds") {
    readLength(line, key, value, c.seconds);
  } else if (length >= 0) {
    readLength(line, key, value, c.lengths[length]);
  } else if (key == "match_goal") {
    readGoal(line, key, value, c.goal);
  } else if (strength >= 0) {
    readWord(line, key, value, strengthWords, c.strength[strength]);
  } else if (key == "window_width") {
    readRange(line, key, value, MinWindowWidth, MaxWindowSide, s.window.width);
  } else if (key == "window_height") {
    readRange(line, key, value, MinWindowHeight, MaxWindowSide, s.window.height);
  } else if (key == "fullscreen") {
    // readWord needs an int to write to, so the bool goes through `on`, which keeps its old value
    // when the word is refused.
    int on = s.window.fullscreen ? 1 : 0;
    readWord(line, key, value, yesNoWords, on);
    // Each reader is tried only if the one before it declined the key; the complaint comes when
    // all three have.
    s.window.fullscreen = on == 1;
  } else if (!readSoundPair(s.sound, s.sight, line, key, value) && !readServerPair(s.online, line, key, value) &&
             !readNamePair(s.online, line, key, value)) {
    complain(line, "unknown key " + quoted(key) + "; ignored");
  }
}

}  // namespace

// Starts from the defaults of Settings and lets each good line overwrite its field, so an empty
// text gives plain defaults and a bad line costs only itself.
Settings parseSettings(const std::string& text, const std::string& where) {
  Settings s;
  Complaints told;
  int keyLines[3] = {};
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    // A last line without '\n' runs to the end of the text; `start` then passes text.size() and
    // the loop ends.
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    // '#' counts only at the start of a line; after a value it is part of the value. Skipped lines
    // still raise `number`, so complaints name the line as an editor shows it.
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // Split at the first '=', so a value may contain more of them. A line without '=' and one like
    // "= 3" both end with an empty key and are refused.
    const std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
    if (key.empty()) {
      complain({where, number, told}, quoted(line) + " is not 'key = value'; ignored");
      continue;
    }
    const Line at{where, number, told};
    if (!readKeysPair(s, at, key, trim(line.substr(eq + 1)), keyLines)) readPair(s, at, key, trim(line.substr(eq + 1)));
  }
  // Must wait until all lines are read, since a set may clash with one further down, and must come
  // before the count below, since it can add complaints.
  refuseSharedKeys(s, where, keyLines, told);
  if (told.more > 0) {
    // With three bad lines the first is told in full, followed by " (and 2 more lines not
    // understood)".
    told.first += " (and " + std::to_string(told.more) + " more line" + (told.more > 1 ? "s" : "") +
                  " not understood)";
  }
  if (!told.first.empty()) std::fprintf(stderr, "%s\n", told.first.c_str());
  return s;
}

// Writes the keys and words that parseSettings reads, from the same tables, so a new setting needs
// its line here and its branch in readPair or one of its helpers.
std::string settingsText(const Settings& s) {
  const SetupChoices& c = s.setup;
  std::string text =
      "# QUENTARISO keeps the setup menu's choices, the window and the sound here. It\n"
      "# writes this file when a match starts and when the game ends.\n"
      "# mode: event, standard or full-power\n"
      "# control1 to control4: keys1, keys2, keys3, pad1 to pad4, computer or none\n"
      "# speed_limit: 1 to 6; falling_bombs: on or off\n"
      "# match_seconds: the round time of the mode above, 90, 120, 150 or 180; match_seconds_event,\n"
      "# match_seconds_standard, match_seconds_full_power: the one last chosen for each mode\n"
      "# match_goal: 3, 5 or 10 wins end the match, or endless\n"
      "# strength1 to strength4: a computer fighter's strength, easy, normal or hard\n"
      "# window_width, window_height: the window's size; fullscreen: yes or no\n"
      "# music_volume, effects_volume: 0 to 100 in steps of 10; sound: on or off\n"
      "# high_contrast: on marks every fighter with its number all through play\n"
      "# keyset1 to keyset3: a key set's up, down, left, right, bomb and punch keys\n"
      "# joypad1_buttons to joypad4_buttons: a joypad's bomb and punch buttons, 1 to 12\n";
  auto pair = [&text](const std::string& key, const std::string& value) {
    text += key + " = " + value + "\n";
  };
  pair("mode", word(modeWords, c.mode));
  for (int i = 0; i < 4; ++i) pair(controlKeys[i], word(sourceWords, c.controls[i]));
  pair("speed_limit", std::to_string(c.speedLimit));
  pair("falling_bombs", word(onOffWords, c.fallingBombs));
  pair("match_seconds", std::to_string(c.seconds));
  for (int mode = 0; mode < 3; ++mode) pair(lengthKeys[mode], std::to_string(lengthOf(c, mode)));
  pair("match_goal", goalWord(c.goal));
  for (int i = 0; i < 4; ++i) pair(strengthKeys[i], word(strengthWords, c.strength[i]));
  pair("window_width", std::to_string(s.window.width));
  pair("window_height", std::to_string(s.window.height));
  pair("fullscreen", word(yesNoWords, s.window.fullscreen ? 1 : 0));
  pair("music_volume", std::to_string(s.sound.music));
  pair("effects_volume", std::to_string(s.sound.effects));
  pair("sound", word(onOffWords, s.sound.muted ? 1 : 0));
  pair("high_contrast", word(onOffWords, s.sight.highContrast ? 0 : 1));
  for (int i = 0; i < 3; ++i) pair(keySetKeys[i], keySetWords(s.keys.sets[i]));
  for (int i = 0; i < 4; ++i) pair(padButtonKeys[i], padButtonWords(s.keys.pads[i]));
  // Written only when set: an empty value would be refused by readServerPair and bring a complaint
  // at the next reading. The player's name below is left out for the same reason.
  if (!s.online.rendezvous.empty() || !s.online.rendezvousCa.empty()) {
    text += "# rendezvous: online play's server, https://...; rendezvous_ca: its certificate's file\n";
    if (!s.online.rendezvous.empty()) pair("rendezvous", s.online.rendezvous);
    if (!s.online.rendezvousCa.empty()) pair("rendezvous_ca", s.online.rendezvousCa);
  }
  if (!s.online.playerName.empty()) {
    text += "# name: the player's name in networked play, up to 15 characters\n";
    pair("name", s.online.playerName);
  }
  return text;
}
