#pragma once

#include <string>
#include <vector>

namespace platform {

// Gives each caption of one menu an access key, in menu order: the first
// letter A to Z or digit, in any case, that no earlier caption took. The
// result marks it with "&" (a caption's own "&" is doubled so it shows);
// separators ("-") and captions with no free character come back unmarked.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

}  // namespace platform
