// Sound effects and music: synthesised here, written as WAV and MP3.
#pragma once

#include <filesystem>

bool writeSoundEffects(const std::filesystem::path& wavDir);
bool writeMusic(const std::filesystem::path& bgmDir);
