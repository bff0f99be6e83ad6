// The random source: a linear congruential generator on 32 bits, seeded
// from the time of day.
#include "console_kit.h"

namespace kit {

uint32_t randomSeed = 0;

void Reseed() {
  const ClockReading now = TimeOfDay();
  const uint32_t high = now.seconds * 256u + now.hundredths;
  const uint32_t low = now.hours * 256u + now.minutes;
  randomSeed = (high << 16) | low;
}

uint16_t RandomBelow(uint16_t n) {
  randomSeed = randomSeed * 134775813u + 1u;
  return static_cast<uint16_t>((static_cast<uint64_t>(randomSeed) * n) >> 32);
}

}  // namespace kit
