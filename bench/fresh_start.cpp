#include "fresh_start.h"

#include "core/match.h"
#include "core/net_view.h"
#include "platform/headless.h"

void freshStart(uint32_t seed, const std::string& assetRoot) {
  headlessReset(seed, assetRoot);
  // resetMatch keeps the remembered setup (a new match starts from it): a
  // networked match leaves its own there.
  rememberedSetup = SetupChoices{};
  resetMatch();
  resetShow();
  netView = NetView{};
}
