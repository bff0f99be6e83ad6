// Preloaded into a game's program (LD_PRELOAD): every allocation it makes
// (each call of the C library's malloc family, which operator new calls
// whether the C++ runtime is a shared library or built into the program)
// is counted in the file ALLOCATION_COUNTER names, which the allocations
// driver maps too and reads; with ALLOCATION_TRACE=FILE, each one's call
// stack is written to FILE as well.
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The C library's own allocator, under the names it keeps for a preload
// that stands in front of it.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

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
  if (tracing) return;  // the trace's own allocations are not the game's
  if (counter != nullptr) counter->fetch_add(1, std::memory_order_relaxed);
  if (traceFd >= 0) {
    tracing = true;  // backtrace may allocate the first time
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), traceFd);
    (void)!write(traceFd, "--\n", 3);
    tracing = false;
  }
}

}  // namespace

extern "C" void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* memory, size_t size) {
  Count();
  return __libc_realloc(memory, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** memory, size_t alignment, size_t size) {
  Count();
  void* given = __libc_memalign(alignment, size);
  if (given == nullptr) return ENOMEM;
  *memory = given;
  return 0;
}
