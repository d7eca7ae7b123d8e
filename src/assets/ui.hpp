#pragma once

#include <string_view>

#include "assets/sheet.hpp"
#include "engine/geometry.hpp"

namespace aircup::art {

// A rounded button face at `scale` pixels per unit: a vertical gradient of `base`, a darker
// border and a soft top gloss.
Sheet buttonFace(int width, int height, double scale, Color base, double radius);
// A button face with a word in stroke letters, optionally shifted right to leave room for an
// icon at the left.
Sheet wordButton(int width, int height, double scale, Color base, std::string_view word,
                 double iconRoom = 0);

// Icons, drawn centred on `c` and about `size` units across.
void drawCheck(Sheet& p, Vec2 c, double size, Color col);
void drawCross(Sheet& p, Vec2 c, double size, Color col, double halfWidth);
void drawArrowLeft(Sheet& p, Vec2 c, double size, Color col);
void drawPlay(Sheet& p, Vec2 c, double size, Color col);
void drawGear(Sheet& p, Vec2 c, double size, Color col, Color hole);
void drawPerson(Sheet& p, Vec2 c, double size, Color col);
void drawMagnifier(Sheet& p, Vec2 c, double size, Color col);
void drawWhiteFlag(Sheet& p, Vec2 c, double size);
// A black-and-white ball of radius r with a lit shading.
void drawFootball(Sheet& p, Vec2 c, double r);
// A five-pointed star with an outline; `share` of its width from the left is filled.
void drawRatingStar(Sheet& p, Vec2 c, double r, double share);

}  // namespace aircup::art
