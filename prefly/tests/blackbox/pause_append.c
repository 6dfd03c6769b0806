// Preloaded into prefly by the black-box cases that race two commands or take
// its reservations away. Each switch is an environment variable:
//
//   PREFLY_GATE=FILE           while FILE does not exist, an open of the index
//                              for appending waits, so the case can run a second
//                              command at the moment the first stands between its
//                              definition file and its index record; it first
//                              creates PREFLY_GATE_REACHED, so the case knows
//                              that moment came.
//   PREFLY_NO_FALLOCATE=1      fallocate fails with EOPNOTSUPP, as on ext3.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int isIndexAppend(const char* path, int flags) {
  static const char kIndex[] = "/prefly.db";
  const size_t length = strlen(path);
  return (flags & O_APPEND) != 0 && length >= sizeof kIndex - 1 &&
         strcmp(path + length - (sizeof kIndex - 1), kIndex) == 0;
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = (mode_t)va_arg(arguments, int);
    va_end(arguments);
  }
  // The same function as open64 here (64-bit offsets), so one does for both.
  int (*next)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
  const char* gate = getenv("PREFLY_GATE");
  if (gate != NULL && isIndexAppend(path, flags)) {
    const char* reached = getenv("PREFLY_GATE_REACHED");
    if (reached != NULL) close(next(reached, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    struct stat status;
    while (stat(gate, &status) != 0) usleep(10000);
  }
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int fallocate(int fd, int mode, off_t offset, off_t length) {
  int (*next)(int, int, off_t, off_t) = (int (*)(int, int, off_t, off_t))dlsym(RTLD_NEXT, "fallocate");
  if (getenv("PREFLY_NO_FALLOCATE") == NULL) return next(fd, mode, offset, length);
  errno = EOPNOTSUPP;
  return -1;
}

int fallocate64(int fd, int mode, off_t offset, off_t length) __attribute__((alias("fallocate")));
