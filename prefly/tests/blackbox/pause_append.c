// Preloaded into prefly by the black-box cases that race two commands or make
// the index append fail. Each switch is an environment variable:
//
//   PREFLY_GATE=FILE           while FILE does not exist, an open of the index
//                              for appending waits, so the case can run a second
//                              command at the moment the first stands between its
//                              definition file and its index record; it first
//                              creates PREFLY_GATE_REACHED, so the case knows
//                              that moment came.
//   PREFLY_FAIL_APPEND=open    that open fails with EIO;
//                     =write   the first write to it puts half of its bytes on
//                              disk and the next one fails with EIO;
//                     =close   its close closes it and then reports EIO, as NFS
//                              reports a deferred write error.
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

static int appendFd = -1;     // the open index append, while a failure is asked for
static int appendWrites = 0;  // writes made to it so far

static int isIndexAppend(const char* path, int flags) {
  static const char kIndex[] = "/prefly.db";
  const size_t length = strlen(path);
  return (flags & O_APPEND) != 0 && length >= sizeof kIndex - 1 &&
         strcmp(path + length - (sizeof kIndex - 1), kIndex) == 0;
}

static int failing(const char* what) {
  const char* mode = getenv("PREFLY_FAIL_APPEND");
  return mode != NULL && strcmp(mode, what) == 0;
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
  if (!isIndexAppend(path, flags)) return next(path, flags, mode);
  const char* gate = getenv("PREFLY_GATE");
  if (gate != NULL) {
    const char* reached = getenv("PREFLY_GATE_REACHED");
    if (reached != NULL) close(next(reached, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    struct stat status;
    while (stat(gate, &status) != 0) usleep(10000);
  }
  if (failing("open")) {
    errno = EIO;
    return -1;
  }
  const int fd = next(path, flags, mode);
  if (fd >= 0 && (failing("write") || failing("close"))) {
    appendFd = fd;
    appendWrites = 0;
  }
  return fd;
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));

ssize_t write(int fd, const void* bytes, size_t count) {
  ssize_t (*next)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (fd != appendFd || !failing("write")) return next(fd, bytes, count);
  if (appendWrites++ == 0 && count > 1) return next(fd, bytes, count / 2);
  errno = EIO;
  return -1;
}

int close(int fd) {
  int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
  if (fd < 0 || fd != appendFd) return next(fd);
  appendFd = -1;
  const int result = next(fd);
  if (result != 0 || !failing("close")) return result;
  errno = EIO;
  return -1;
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  int (*next)(int, int, off_t, off_t) = (int (*)(int, int, off_t, off_t))dlsym(RTLD_NEXT, "fallocate");
  if (getenv("PREFLY_NO_FALLOCATE") == NULL) return next(fd, mode, offset, length);
  errno = EOPNOTSUPP;
  return -1;
}

int fallocate64(int fd, int mode, off_t offset, off_t length) __attribute__((alias("fallocate")));
