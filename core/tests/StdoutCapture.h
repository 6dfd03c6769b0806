#pragma once
// Redirects standard output (the descriptor, so stdio and write(2) alike)
// into a temporary file for the life of the object.

#include <unistd.h>

#include <cstdio>
#include <string>

class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    file = std::tmpfile();
    saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
  }
  ~StdoutCapture() {
    release();
    std::fclose(file);
  }

  // Everything written so far; stops the capture.
  std::string text() {
    release();
    std::string content;
    std::rewind(file);
    char chunk[4096];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, count);
    return content;
  }

 private:
  void release() {
    if (saved < 0) return;
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    saved = -1;
  }

  std::FILE* file;
  int saved;
};
