#include "platform/forms/Menu.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Guarded.h"

namespace platform {

void TMenuItem::Click() {
  if (OnClick) {
    Guarded([this] { OnClick(this); });
  }
}

std::vector<std::string> MarkedCaptions(const std::vector<TMenuItem*>& items) {
  std::vector<std::string> captions;
  captions.reserve(items.size());
  for (const TMenuItem* item : items) {
    captions.push_back(item->Caption);
  }
  return WithAccessKeys(captions);
}

}  // namespace platform
