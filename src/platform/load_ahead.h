// Loading ahead: the pictures and sounds the game is about to load are read,
// checked and decoded on other threads while the window opens (one to three,
// leaving a processor to the window). The threads are given resolved paths
// and touch nothing shared but their own records: each file is claimed by
// one thread (the caller joins in at its first take when files are left),
// and the caller reads the records only after the joins. Handles, checks and messages stay with the ordinary loads
// (loadImage, loadSound), which take each result as if they had done the
// work there and then.
#pragma once

#include "platform/platform.h"
#include "platform/png_picture.h"
#include "platform/sound_file.h"

// The work of a load, done now: what loadImage and loadSound do before a
// handle is given. `path` is resolved already.
DecodedPicture preparePicture(const char* path, PictureLimit limit, bool keepPixels);

// Starts the thread on `list` (the game's names resolved here, on the
// caller's thread). Anything loaded ahead before and not taken is dropped.
void startLoadAhead(const AheadList& list);
// The same in two halves: the list is taken now, the thread started by
// runLoadAhead, when the program is past whatever may fork.
void planLoadAhead(const AheadList& list);
void runLoadAhead();
// Loads what is left alongside the thread and waits for it; the results stay
// to be taken. Before anything may fork: a child forked while the thread
// holds a lock of the allocator's could wait on it for ever.
void finishLoadAhead();
// The result for this file when it was loaded ahead and not taken yet; the
// first call loads what is left and waits for the thread. False: the
// caller loads it itself.
bool takePictureAhead(const char* path, PictureLimit limit, DecodedPicture& out);
bool takeSoundAhead(const char* path, PreparedSound& out);
// Waits for the thread and forgets whatever was not taken.
void dropLoadAhead();
