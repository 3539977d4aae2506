// A helper program run beside the game: started from an argv (never a
// shell) with its stdin and stdout on pipes that no other child inherits,
// its output read without blocking, its end waited for, asked for or forced.
// Processes and pipes are numbers, -1 for none.
#pragma once

struct HelperStart {
  int pid = -1, toChild = -1, fromChild = -1;  // the child and its stdin / stdout
  bool noPipe = false;                          // no pipe could be had
  int error = 0;                                // why the program did not start (an errno)
};
// `argv[0]` is the program's path; the list ends with a null.
HelperStart startHelperProcess(const char* const* argv);

// Bytes of the child's stdout: how many were read, 0 at its end (or on a
// failure), -1 when none are waiting yet.
int readHelperOutput(int fromChild, char* bytes, int most);
// Closes `pipe` (a child's stdin ends so) and sets it to -1.
void closeHelperPipe(int& pipe);

struct HelperExit {
  bool signaled = false;
  int signal = 0;   // when signaled
  int status = -1;  // the exit status, -1 when it did not exit
};
// True once the child has ended, reaped, with how it ended. Never blocks.
bool reapHelperProcess(int pid, HelperExit& exit);
void terminateHelperProcess(int pid);  // asks it to end
void killHelperProcess(int pid);       // ends it

// The program `name` beside the game's own first, then on PATH, into `out`;
// false when neither has it.
bool findHelperProgram(const char* name, char* out, int outSize);
