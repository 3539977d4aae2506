// When the settings file is read and written: once at start-up, whenever a
// match starts from the menu, and at the end. Only the program's own start-up
// chooses a file; until then (and in every test that does not choose one)
// nothing is read or written and the menu starts from its defaults.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/settings.h"
#include "core/match_state.h"
#include "core/names.h"
#include "scenes/menu.h"

namespace {

std::string settingsPath;
bool inMemory = false;  // choices follow the matches but no file is written
OnlineServers servers;  // as the file named them: written back as they were

std::string fromVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void takeMenuChoices() { rememberedSetup = menuChoices(); }

}  // namespace

std::string settingsPathFromEnvironment() {
  // The XDG layout ignores a relative XDG_CONFIG_HOME.
  const std::string config = fromVariable("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config + "/quentariso/settings";
  const std::string home = fromVariable("HOME");
  if (!home.empty()) return home + "/.config/quentariso/settings";
  std::fprintf(stderr, "quentariso: neither XDG_CONFIG_HOME nor HOME is set; "
                       "the choices will not be remembered\n");
  return "";
}

void startRememberingSettings(const std::string& path, int window) {
  settingsPath = path;
  inMemory = false;
  bool readable = true;
  Settings settings = path.empty() ? Settings{} : readSettings(path, &readable);
  if (!path.empty() && readable) clearLeftovers(path);
  if (!path.empty() && (!readable || !settingsFolderReachable(path))) {
    settingsPath.clear();
    inMemory = true;
  }
  rememberedSetup = settings.setup;
  servers = settings.online;
  useKeyMap(settings.keys);
  applySoundChoice(settings.sound);
  sightChoice = settings.sight;
  if (window == WindowFullscreen) settings.window.fullscreen = true;
  if (window == WindowWindowed) settings.window.fullscreen = false;
  choosePlayerWindow(settings.window);
}

const OnlineServers& rememberedOnlineServers() { return servers; }

bool rememberingSettings() { return !settingsPath.empty() || inMemory; }

void rememberInMemory(const SetupChoices& start) {
  settingsPath.clear();
  inMemory = true;
  rememberedSetup = start;
  // A recording is read with the keys every game starts with, so that it
  // plays the same on any machine.
  useKeyMap(defaultKeyMap);
}

void saveSettingsOnMatchStart() {
  if (!rememberingSettings()) return;
  takeMenuChoices();
  if (!settingsPath.empty()) writeSettings(settingsPath, {rememberedSetup, playerWindow(), soundChoice, servers, keyMap(), sightChoice});
}

void saveSettingsAtExit() {
  if (settingsPath.empty()) return;
  // A player who quits from the menu keeps what the menu shows.
  if (scene == SceneMenu) takeMenuChoices();
  writeSettings(settingsPath, {rememberedSetup, playerWindow(), soundChoice, servers, keyMap(), sightChoice});
}

void stopRememberingSettings() {
  settingsPath.clear();
  inMemory = false;
  rememberedSetup = SetupChoices{};
  servers = OnlineServers{};
  useKeyMap(defaultKeyMap);
}

RememberingNow rememberingNow() { return {settingsPath, inMemory, rememberedSetup, keyMap()}; }

void rememberAgain(const RememberingNow& before) {
  settingsPath = before.path;
  inMemory = before.inMemory;
  rememberedSetup = before.setup;
  useKeyMap(before.keys);
}
