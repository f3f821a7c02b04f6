#pragma once

#include <QImage>
#include <string>

// Reads a screen dump in X's own window-dump format, as `xwd` writes it: a
// big-endian header, the window's name, its colour table, then the pixel
// rows. Only what X servers give for a true-colour screen is read (depth
// 15, 16, 24 or 30, each channel scaled to 8 bits); anything else throws
// std::runtime_error rather than guessing.
QImage ReadXwd(const std::string& bytes);
