#pragma once

#include <QImage>
#include <string>

// A screenshot from the PNG a screen tool wrote (weston's, on Wayland; X
// screens are read from xwd, XwdImage.h): 32 bits with the alpha kept, so a
// pixel that a program sent as transparent never passes for an opaque one of
// the same colour. Throws when the bytes are no picture; `tool` names where
// they came from.
QImage ScreenPicture(const std::string& png, const std::string& tool);
