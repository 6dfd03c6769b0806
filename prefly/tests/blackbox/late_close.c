// Preloaded into prefly by the case whose standard output fails only when it
// is closed, as NFS reports a deferred write error: every close of a
// descriptor on the file named by PREFLY_LATE_CLOSE closes it and then reports
// EIO.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int close(int fd) {
  int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
  const char* path = getenv("PREFLY_LATE_CLOSE");
  struct stat named;
  struct stat closing;
  const int failing = path != NULL && stat(path, &named) == 0 && fstat(fd, &closing) == 0 &&
                      named.st_dev == closing.st_dev && named.st_ino == closing.st_ino;
  const int result = next(fd);
  if (failing && result == 0) {
    errno = EIO;
    return -1;
  }
  return result;
}
