#pragma once

#include <string>

// Reads JSON the way the page does, with JavaScript's own JSON.parse (the
// tests run under node): the value at path (a JavaScript accessor such as
// ".menus[0].text"), written out again with JSON.stringify. A text the page
// could not parse gives "unparsable: " and the parser's complaint.
std::string JsonAt(const std::string& json, const std::string& path);

// The string at path itself, as the page holds it, in UTF-8; a value that
// is no string gives "not a string: " and the value.
std::string TextAt(const std::string& json, const std::string& path);
