#pragma once

namespace trochodraw {

// Qt's raster engine and the C library's AVX variants (the sine and cosine among them) can
// leave the upper halves of the vector registers in use; until they are cleared, the plain SSE
// code of the machine pays a penalty at its next instructions: a thread that had drawn with Qt
// solved the machine three times slower, and a complete render took twice as long. Called
// where a Qt drawing pass ends and after the sine and cosine; it costs nothing.
inline void ClearUpperRegisters() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) asm volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace trochodraw
