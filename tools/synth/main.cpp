// Writes every sound of the game as a WAV file into the folder given: synth OUTPUT_DIR
#include <filesystem>
#include <iostream>

#include "Sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synth OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "synth: cannot create " << folder << ": " << error.message() << '\n';
    return 1;
  }
  for (const synth::Sound& sound : synth::gameSounds()) {
    const std::filesystem::path file = folder / (sound.name + ".wav");
    if (!synth::writeWav(file, sound.make())) {
      std::cerr << "synth: cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
