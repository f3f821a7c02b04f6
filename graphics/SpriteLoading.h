#pragma once

#include "graphics/Sprites.h"

// Makes the three pictures and reads them from the working directory. A
// failure to read any of them is told to the player once and asks the
// application to end; the pictures exist afterwards either way, and ball and
// paddle always end up see-through in white.
void LoadSprites(Sprites& sprites);

void ReleaseSprites(Sprites& sprites);
