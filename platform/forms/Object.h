#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The root of the class library's objects: handlers are told who raised them.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Keys and buttons held during a mouse event.
enum TShiftFlag : uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};
using TShiftState = uint32_t;

using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int X, int Y)>;

}  // namespace platform
