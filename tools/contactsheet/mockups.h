// Screens of the game put together from the sheets at the positions the game
// draws them, to judge how the pictures line up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

std::vector<Canvas> mockupScreens(const std::map<std::string, Canvas>& sheets);
