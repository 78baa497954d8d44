/*
 * Replaces the global operator new and delete to count heap allocations and, while a trace file is
 * open, to write each one's size and stack to it. traceFd is the switch: -1 means off, and the
 * writers test it first. Numbers are formatted by hand in stack buffers, because allocating there
 * would lead back into operator new.
 */
#include "bench/alloc_counter.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> count{0};
std::atomic<int> traceFd{-1};
thread_local bool tracing = false;

// Writes the caller's stack to the trace file, one allocation per block, for a later
// `addr2line` pass. backtrace_symbols_fd does not allocate; the guard keeps the first
// backtrace call (which may load the unwinder) from recursing.
void TraceOne(std::size_t size) {
  const int fd = traceFd.load(std::memory_order_relaxed);
  if (fd < 0 || tracing) return;
  tracing = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char head[64];
  int len = 0;
  head[len++] = '@';
  // Leading zeros are skipped while only the '@' is written: 48 gives "@48", and 0 still gives
  // "@0".
  for (std::size_t v = size, div = 1000000000; div; div /= 10)
    if (v / div || div == 1 || len > 1) head[len++] = static_cast<char>('0' + (v / div) % 10);
  head[len++] = '\n';
  (void)!write(fd, head, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, n, fd);
  tracing = false;
}
}  // namespace

std::uint64_t bench::Allocations() { return count.load(); }

void bench::TraceAllocations(bool on) {
  if (!on) {
    const int fd = traceFd.exchange(-1);
    if (fd >= 0) close(fd);
    return;
  }
  const char* path = std::getenv("CUBETRAIN_ALLOC_TRACE");
  if (!path || traceFd.load() >= 0) return;
  // A failed open stores -1, which simply leaves tracing off.
  traceFd.store(open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644));
}

void bench::TraceMark(std::uint64_t frame) {
  const int fd = traceFd.load(std::memory_order_relaxed);
  if (fd < 0) return;
  char line[32];
  int len = 0;
  line[len++] = '#';
  for (std::uint64_t div = 10000000000000000000ull; div; div /= 10)
    if (frame / div || div == 1 || len > 1) line[len++] = static_cast<char>('0' + (frame / div) % 10);
  line[len++] = '\n';
  (void)!write(fd, line, static_cast<std::size_t>(len));
}

void* operator new(std::size_t size) {
  ++count;
  TraceOne(size);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
