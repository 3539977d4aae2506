// The one palette every sheet draws from, so that fighters, stages, effects
// and lettering sit together on screen.
#pragma once

#include "canvas.h"

namespace pal {
// Through White each step is lighter in all three channels, with blue the highest, so the neutrals
// keep a violet cast.
constexpr Colour Ink = rgb(26, 20, 35);        // outlines
constexpr Colour Night = rgb(43, 35, 64);
constexpr Colour Dusk = rgb(61, 53, 96);
constexpr Colour Slate = rgb(93, 91, 110);
constexpr Colour Grey = rgb(139, 138, 156);
constexpr Colour Silver = rgb(194, 193, 207);
constexpr Colour White = rgb(242, 240, 247);
// Pure zero, unlike Ink; the title sheet fills a 32 x 32 cell with it.
constexpr Colour Black = rgb(0, 0, 0);

// Green climbs at each step from 31 here to 243 in Cream, while red peaks early. Lettering pairs a
// lighter top with a deeper bottom, such as Cream over Amber or Coral over Red.
constexpr Colour Maroon = rgb(122, 31, 43);
constexpr Colour Red = rgb(200, 48, 60);
constexpr Colour Coral = rgb(255, 96, 80);
constexpr Colour Orange = rgb(232, 112, 26);
constexpr Colour Amber = rgb(255, 165, 58);
constexpr Colour Yellow = rgb(255, 217, 61);
constexpr Colour Cream = rgb(255, 243, 160);

constexpr Colour Forest = rgb(31, 94, 58);
constexpr Colour Green = rgb(47, 143, 70);
// The hit-point bar fades from Lime through Leaf to Green, so these three must stay distinct.
constexpr Colour Leaf = rgb(92, 194, 90);
constexpr Colour Lime = rgb(168, 224, 112);

constexpr Colour Navy = rgb(29, 58, 120);
constexpr Colour Blue = rgb(47, 102, 201);
constexpr Colour Sky = rgb(90, 165, 255);
constexpr Colour Ice = rgb(169, 216, 255);
constexpr Colour Cyan = rgb(63, 208, 208);

constexpr Colour Plum = rgb(75, 42, 110);
constexpr Colour Purple = rgb(125, 70, 176);
constexpr Colour Lilac = rgb(192, 122, 232);
constexpr Colour Pink = rgb(255, 122, 184);

constexpr Colour Umber = rgb(91, 52, 33);
constexpr Colour Brown = rgb(138, 84, 48);
constexpr Colour Tan = rgb(194, 132, 75);
constexpr Colour Sand = rgb(230, 181, 126);
constexpr Colour Skin = rgb(244, 200, 154);
// Falls between Tan and Sand in brightness, a step down from Skin.
constexpr Colour SkinShade = rgb(217, 152, 112);
}  // namespace pal
