#include "platform/load_ahead.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

struct AheadPicture {
  std::string path;
  PictureLimit limit{};
  DecodedPicture decoded;
  bool taken = false;
};

struct AheadSound {
  std::string path;
  PreparedSound prepared;
  bool taken = false;
};

// Each record is written by the one thread that claimed its file (nextFile)
// and read by the caller after the join.
struct Ahead {
  AheadPicture pictures[AheadList::Most];
  int pictureCount = 0;
  AheadSound sounds[AheadList::Most];
  int soundCount = 0;
  bool started = false;  // the thread was started: the records are results
};
Ahead ahead;
std::atomic<int> nextFile{0};  // pictures first, then sounds

// The loading threads: as many as leave a processor to the window (the
// caller joins in too), at most MostThreads. Joined whenever the program
// ends, however it ends its start-up.
constexpr int MostThreads = 3;

int threadsWanted() {
  const int processors = (int)std::thread::hardware_concurrency();
  const int spare = processors - 1;
  return spare < 1 ? 1 : (spare > MostThreads ? MostThreads : spare);
}

struct Worker {
  std::thread threads[MostThreads];
  bool running() const { return threads[0].joinable(); }
  void join() {
    for (std::thread& t : threads) {
      if (t.joinable()) t.join();
    }
  }
  ~Worker() { join(); }
};
Worker worker;

// Loads file after file until none is left to claim.
void loadClaimed(Ahead* work) {
  const int total = work->pictureCount + work->soundCount;
  for (int i = nextFile.fetch_add(1); i < total; i = nextFile.fetch_add(1)) {
    if (i < work->pictureCount) {
      AheadPicture& p = work->pictures[i];
      p.decoded = preparePicture(p.path.c_str(), p.limit, true);
    } else {
      AheadSound& s = work->sounds[i - work->pictureCount];
      s.prepared = prepareSound(s.path.c_str());
    }
  }
}

void loadAll(Ahead* work) {
  // The window opening beside it comes first; the files fill the time it
  // leaves, and the caller takes over what is left when it gets there.
  setpriority(PRIO_PROCESS, (id_t)gettid(), 19);
  loadClaimed(work);
}

std::string resolved(const char* gamePath) {
  char path[1024];
  return resolveGamePath(gamePath, path, sizeof path);
}

bool sameLimit(PictureLimit a, PictureLimit b) { return a.width == b.width && a.height == b.height; }

}  // namespace

// The caller, come to its first load before the thread is done, loads what
// is left alongside it rather than wait.
void finishLoadAhead() {
  if (!worker.running()) return;
  loadClaimed(&ahead);
  worker.join();
  // The files read whole and the decoders' workings are gone again; their
  // room goes back to the system rather than staying in the threads' heaps.
  // Trimmed once, here, after the threads have ended: the allocator's trim
  // run on several threads at once, as each ended, could break its books.
  malloc_trim(0);
}

void startLoadAhead(const AheadList& list) {
  planLoadAhead(list);
  runLoadAhead();
}

void planLoadAhead(const AheadList& list) {
  dropLoadAhead();
  const int pictures = list.pictureCount < AheadList::Most ? list.pictureCount : AheadList::Most;
  const int sounds = list.soundCount < AheadList::Most ? list.soundCount : AheadList::Most;
  for (int i = 0; i < pictures; ++i) {
    ahead.pictures[i].path = resolved(list.pictures[i]);
    ahead.pictures[i].limit = list.limits[i];
  }
  for (int i = 0; i < sounds; ++i) ahead.sounds[i].path = resolved(list.sounds[i]);
  ahead.pictureCount = pictures;
  ahead.soundCount = sounds;
}

void runLoadAhead() {
  if (ahead.started || ahead.pictureCount + ahead.soundCount == 0) return;
  nextFile = 0;
  const int wanted = threadsWanted();
  for (int i = 0; i < wanted; ++i) {
    try {
      worker.threads[i] = std::thread(loadAll, &ahead);
    } catch (const std::system_error&) {
      break;  // the threads started share the files
    }
  }
  if (worker.running()) {
    ahead.started = true;
  } else {
    ahead = Ahead{};  // no second thread: every file is loaded when asked for
  }
}

bool takePictureAhead(const char* path, PictureLimit limit, DecodedPicture& out) {
  finishLoadAhead();
  if (!ahead.started) return false;
  for (int i = 0; i < ahead.pictureCount; ++i) {
    AheadPicture& p = ahead.pictures[i];
    if (p.taken || p.path != path || !sameLimit(p.limit, limit)) continue;
    p.taken = true;
    out = std::exchange(p.decoded, DecodedPicture{});
    return true;
  }
  return false;
}

bool takeSoundAhead(const char* path, PreparedSound& out) {
  finishLoadAhead();
  if (!ahead.started) return false;
  for (int i = 0; i < ahead.soundCount; ++i) {
    AheadSound& s = ahead.sounds[i];
    if (s.taken || s.path != path) continue;
    s.taken = true;
    out = std::exchange(s.prepared, PreparedSound{});
    return true;
  }
  return false;
}

void dropLoadAhead() {
  worker.join();
  for (int i = 0; i < ahead.pictureCount; ++i) delete[] ahead.pictures[i].decoded.pixels;
  ahead = Ahead{};
}
