#pragma once

#include <QImage>
#include <string>

// Reads a screen dump in X's own window-dump format, as `xwd` writes it: a
// big-endian header, the window's name, its colour table, then the pixel
// rows. Only what X servers give for a true-colour screen of 24 or 32 bits
// is read; anything else throws std::runtime_error rather than guessing.
QImage ReadXwd(const std::string& bytes);
