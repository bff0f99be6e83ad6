// Preloaded into a game's program (LD_PRELOAD): every operator new it makes
// is counted in the file ALLOCATION_COUNTER names, which the allocations
// driver maps too and reads; with ALLOCATION_TRACE=FILE, each one's call
// stack is written to FILE as well.
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t>* counter = nullptr;
bool counterLooked = false;
int traceFd = -1;
bool tracing = false;

void Count() {
  if (!counterLooked) {
    counterLooked = true;
    const char* path = std::getenv("ALLOCATION_COUNTER");
    const int fd = path ? open(path, O_RDWR) : -1;
    if (fd >= 0) {
      void* shared = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE,
                          MAP_SHARED, fd, 0);
      close(fd);
      if (shared != MAP_FAILED)
        counter = static_cast<std::atomic<uint64_t>*>(shared);
    }
    if (const char* trace = std::getenv("ALLOCATION_TRACE"))
      traceFd = open(trace, O_WRONLY | O_CREAT | O_APPEND, 0600);
  }
  if (counter != nullptr) counter->fetch_add(1, std::memory_order_relaxed);
  if (traceFd >= 0 && !tracing) {
    tracing = true;  // backtrace may allocate the first time
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), traceFd);
    (void)!write(traceFd, "--\n", 3);
    tracing = false;
  }
}

}  // namespace

void* operator new(std::size_t size) {
  Count();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
