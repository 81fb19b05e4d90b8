#include "Sounds.h"

#include "Shapes.h"

namespace synth {
namespace {

constexpr float peak = 0.89f;  // about -1 dBFS: loud, with room for the mixer

Wave finished(Wave wave, float tail = 0.02f) {
  fadeOut(wave, tail);
  normalise(wave, peak);
  return wave;
}

// The launch: a hiss that opens up as it leaves, over a short low thump.
Wave launch() {
  Wave hiss = noise(0.7f, 11);
  lowPassSweep(hiss, 600, 7000);
  attackDecay(hiss, 0.03f, 0.18f);
  Wave thump = sweep(0.25f, 160, 60);
  attackDecay(thump, 0.002f, 0.06f);
  Wave sound = hiss;
  mixInto(sound, thump, 0, 1.4f);
  return finished(sound, 0.1f);
}

// A long low rumble with a sub-bass punch and a crackle on top.
Wave explosion() {
  Wave rumble = noise(1.8f, 23);
  lowPassSweep(rumble, 900, 120);
  lowPass(rumble, 600);
  attackDecay(rumble, 0.005f, 0.45f);
  Wave punch = sweep(0.6f, 90, 35);
  attackDecay(punch, 0.003f, 0.15f);
  Wave crackle = noise(0.5f, 24);
  bandPass(crackle, 2500, 0.8f);
  attackDecay(crackle, 0.001f, 0.08f);
  Wave sound = rumble;
  mixInto(sound, punch, 0, 0.8f);
  mixInto(sound, crackle, 0, 0.6f);
  return finished(sound, 0.3f);
}

// Two bright notes, B5 then E6.
Wave coin() {
  Wave first = bell(0.09f, 987.8f, 0.25f);
  attackDecay(first, 0.002f, 0.05f);
  Wave second = bell(0.35f, 1318.5f, 0.25f);
  attackDecay(second, 0.002f, 0.12f);
  Wave sound = first;
  mixInto(sound, second, 0.07f);
  return finished(sound, 0.05f);
}

// A short dry tick.
Wave click() {
  Wave tick = noise(0.04f, 31);
  bandPass(tick, 3000, 1.5f);
  attackDecay(tick, 0.0005f, 0.006f);
  Wave body = sweep(0.04f, 1800, 1200);
  attackDecay(body, 0.0005f, 0.01f);
  Wave sound = tick;
  mixInto(sound, body, 0, 0.5f);
  return finished(sound, 0.01f);
}

// A rising major arpeggio, C5 E5 G5, ending on a held C6.
Wave success() {
  const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
  Wave sound = silence(1.2f);
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Wave note = bell(last ? 0.8f : 0.2f, notes[i], 0.4f);
    mixInto(note, sweep(last ? 0.8f : 0.2f, notes[i], notes[i]), 0, 0.5f);
    attackDecay(note, 0.004f, last ? 0.35f : 0.1f);
    mixInto(sound, note, 0.12f * static_cast<float>(i));
  }
  return finished(sound, 0.1f);
}

// Three falling notes and a sagging last one: the "wah wah" of a missed chance.
Wave fail() {
  const float notes[] = {392.0f, 370.0f, 349.2f};
  Wave sound = silence(1.3f);
  for (int i = 0; i < 3; ++i) {
    Wave note = sweep(0.28f, notes[i], notes[i] * 0.99f);
    tremolo(note, 6, 0.3f);
    attackDecay(note, 0.02f, 0.2f);
    mixInto(sound, note, 0.25f * static_cast<float>(i));
  }
  Wave sag = sweep(0.55f, 330.0f, 262.0f);
  tremolo(sag, 5, 0.4f);
  attackDecay(sag, 0.02f, 0.3f);
  mixInto(sound, sag, 0.75f);
  lowPass(sound, 2500);
  return finished(sound, 0.1f);
}

// A stone hit: a band of noise where the surface rings, and the knock of the blow.
Wave concrete(std::uint32_t seed, float ring, float knock) {
  Wave grit = noise(0.3f, seed);
  bandPass(grit, ring, 1.2f);
  attackDecay(grit, 0.001f, 0.05f);
  Wave blow = sweep(0.12f, knock, knock * 0.6f);
  attackDecay(blow, 0.001f, 0.03f);
  Wave sound = grit;
  mixInto(sound, blow, 0, 0.7f);
  return finished(sound, 0.05f);
}

// A wet squelch: muffled noise that wobbles, over a falling gulp.
Wave gore(std::uint32_t seed, float gulpFrom, float wobble) {
  Wave wet = noise(0.5f, seed);
  lowPassSweep(wet, 1800, 300);
  tremolo(wet, wobble, 0.7f);
  attackDecay(wet, 0.004f, 0.14f);
  Wave gulp = sweep(0.35f, gulpFrom, gulpFrom * 0.3f);
  attackDecay(gulp, 0.003f, 0.08f);
  Wave splat = noise(0.06f, seed + 1);
  bandPass(splat, 1200, 0.7f);
  attackDecay(splat, 0.0005f, 0.015f);
  Wave sound = wet;
  mixInto(sound, gulp, 0, 0.8f);
  mixInto(sound, splat, 0, 0.5f);
  return finished(sound, 0.08f);
}

// A hollow wooden knock: a short bar tone with a click at the strike.
Wave blockKnock(std::uint32_t seed, float frequency) {
  Wave tone = bell(0.18f, frequency, 0.5f);
  attackDecay(tone, 0.0008f, 0.035f);
  Wave strike = noise(0.02f, seed);
  bandPass(strike, frequency * 4, 2.0f);
  attackDecay(strike, 0.0003f, 0.004f);
  Wave sound = tone;
  mixInto(sound, strike, 0, 0.4f);
  return finished(sound, 0.03f);
}

}  // namespace

const std::vector<Sound>& gameSounds() {
  static const std::vector<Sound> sounds = {
      {"launch", launch},
      {"explosion", explosion},
      {"coin", coin},
      {"click", click},
      {"success", success},
      {"fail", fail},
      {"concrete1", [] { return concrete(41, 900, 180); }},
      {"concrete2", [] { return concrete(42, 1300, 220); }},
      {"concrete3", [] { return concrete(43, 650, 150); }},
      {"gore1", [] { return gore(51, 220, 18); }},
      {"gore2", [] { return gore(52, 180, 24); }},
      {"gore3", [] { return gore(53, 260, 14); }},
      {"block_knock1", [] { return blockKnock(61, 420); }},
      {"block_knock2", [] { return blockKnock(62, 560); }},
      {"block_knock3", [] { return blockKnock(63, 330); }},
  };
  return sounds;
}

}  // namespace synth
