#pragma once

#include <string_view>

#include "engine/geometry.hpp"
#include "engine/pixmap.hpp"

namespace aircup::art {

// A rounded button face: a vertical gradient of `base`, a darker border and a soft top gloss.
Pixmap buttonFace(int width, int height, Color base, double radius);
// A button face with a word in stroke letters, optionally shifted right to leave room for an
// icon at the left.
Pixmap wordButton(int width, int height, Color base, std::string_view word, double iconRoom = 0);

// Icons, drawn centred on `c` and about `size` pixels across.
void drawCheck(Pixmap& p, Vec2 c, double size, Color col);
void drawCross(Pixmap& p, Vec2 c, double size, Color col, double halfWidth);
void drawArrowLeft(Pixmap& p, Vec2 c, double size, Color col);
void drawPlay(Pixmap& p, Vec2 c, double size, Color col);
void drawGear(Pixmap& p, Vec2 c, double size, Color col, Color hole);
void drawPerson(Pixmap& p, Vec2 c, double size, Color col);
void drawMagnifier(Pixmap& p, Vec2 c, double size, Color col);
void drawWhiteFlag(Pixmap& p, Vec2 c, double size);
// A black-and-white ball of radius r with a lit shading.
void drawFootball(Pixmap& p, Vec2 c, double r);
// A five-pointed star with an outline; `share` of its width from the left is filled.
void drawRatingStar(Pixmap& p, Vec2 c, double r, double share);

}  // namespace aircup::art
