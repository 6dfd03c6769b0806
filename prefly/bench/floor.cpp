// The floor of a lookup: the hello world plus the least any reader of the index
// does, mapping it and looking at every byte once.
//
//   floor INDEX
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0) return 1;
  if (fstat(fd, &status) != 0 || status.st_size <= 0) {
    close(fd);
    return 1;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return 1;
  // No record holds a control character, so the search runs to the end; its
  // answer decides the output, so the compiler cannot drop it.
  const bool found = std::memchr(mapped, '\x01', size) != nullptr;
  std::cout << (found ? "Hello, world?" : "Hello, world!") << std::endl;
  return 0;
}
