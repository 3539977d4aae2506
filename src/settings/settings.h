// The player's choices kept between runs: the setup menu's values and the
// window, in a small "key = value" text file. Nothing here stops the game:
// a file that cannot be read or written costs one line on stderr at most.
#pragma once

#include <string>

#include "core/setup_choices.h"
#include "fighters/controls.h"
#include "platform/platform.h"
#include "core/sight_choice.h"
#include "core/sound_choice.h"

// --fullscreen and --windowed win over the window remembered from last time.
enum WindowRequest { WindowAsLeft = 0, WindowFullscreen = 1, WindowWindowed = 2 };

// Online play's servers: the rendezvous's https:// address and the file of
// the certificate to trust for it ("" for the system's). The game ships with
// none: a player or a packager sets one (docs/servers.md).
// With them the player's name in networked play ("" for none), which
// --name overrides.
struct OnlineServers {
  std::string rendezvous;
  std::string rendezvousCa;
  std::string playerName;
};

struct Settings {
  SetupChoices setup;
  WindowChoice window;
  SoundChoice sound;
  OnlineServers online = {};
  KeyMap keys = defaultKeyMap;
  SightChoice sight = {};
};

// ---- the file -------------------------------------------------------------------
// Reads the text of a settings file. Every value the text lacks keeps its
// default, and so does every value that cannot be read or is out of range,
// with one line on stderr naming the key (`where` begins the line: the path).
Settings parseSettings(const std::string& text, const std::string& where);
// A settings file is a few hundred bytes; nothing larger is read.
constexpr long MaxSettingsBytes = 64 * 1024;
// Reads the file at `path`. A missing file is silent and gives the defaults.
// A file that is there but cannot be read (not a plain file, too large, not
// the player's to read) gives the defaults with one line on stderr, and
// `readable`, when given, is set false: that file must not be written over.
Settings readSettings(const std::string& path, bool* readable = nullptr);
// Removes the new files (`path` and six more characters) that a game killed
// while saving left beside `path`, once they are a minute old.
void clearLeftovers(const std::string& path);
// Whether the folder for `path` is there or can be made: the folder above
// the configuration folder (the home) must be there. Else false after one
// line on stderr.
bool settingsFolderReachable(const std::string& path);
// The text writeSettings puts in the file.
std::string settingsText(const Settings& settings);
// Writes to a new file beside `path` and renames it over `path`, so the file
// is always either the old one or the new one, whole. Creates the file's
// folder and the configuration folder it sits in when needed, never a
// folder further up. Returns false after one line on stderr when it cannot.
bool writeSettings(const std::string& path, const Settings& settings);

// ---- the game's use ------------------------------------------------------------
// $XDG_CONFIG_HOME/quentariso/settings, else $HOME/.config/quentariso/settings;
// "" (nothing remembered, one line on stderr) when neither is set.
std::string settingsPathFromEnvironment();
// Start-up, before runGame: the choices are remembered in `path` from now on
// ("" remembers nothing). Reads it into the menu's starting choices and the
// player's window; `window` (a WindowRequest: --fullscreen, --windowed) wins
// over the remembered window.
// A file that is there but cannot be read, or a home that is not there,
// leaves the choices remembered only in memory: nothing is written.
void startRememberingSettings(const std::string& path, int window = WindowAsLeft);
// The online servers the file named at start-up (kept when it is written).
const OnlineServers& rememberedOnlineServers();
// Whether the choices are remembered, in a file or only in memory.
bool rememberingSettings();
// A recording or a replay: the menu starts from `start`, and each match
// started from it changes the choices as it would with a file, but nothing
// is read or written, so a replay plays the menu as it was recorded. The
// key sets and joypad buttons are the defaults while it plays.
void rememberInMemory(const SetupChoices& start);
// A match has just been started from the menu: its choices become the ones
// remembered and the file is written. Does nothing unless remembering.
void saveSettingsOnMatchStart();
// The program's end: the remembered choices, the window as it was left and
// the sound controls.
void saveSettingsAtExit();
// Back to remembering nothing, the menu's choices to their defaults (the
// sound controls stay as the player left them).
void stopRememberingSettings();
// How the choices are remembered now, to be put back after a detour (the
// rules check plays a replay in the middle of start-up).
struct RememberingNow {
  std::string path;
  bool inMemory = false;
  SetupChoices setup;
  KeyMap keys = defaultKeyMap;
};
RememberingNow rememberingNow();
void rememberAgain(const RememberingNow& before);
