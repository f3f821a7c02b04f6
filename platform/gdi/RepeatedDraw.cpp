#include "platform/gdi/RepeatedDraw.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

int32_t Clamped(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

TRect Intersection(const TRect& a, const TRect& b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

bool SameSize(const TRect& a, const TRect& b) {
  return int64_t{a.Right} - a.Left == int64_t{b.Right} - b.Left &&
         int64_t{a.Bottom} - a.Top == int64_t{b.Bottom} - b.Top;
}

}  // namespace

RepeatedDraw::Verdict RepeatedDraw::Check(const Call& call, std::vector<TRect>& areas) {
  areas.clear();
  if (!IsRemembered(call)) {
    return Verdict::Different;
  }
  if (!PlaceWritesSince(call, areas)) {
    areas.clear();
    ++counts_.WholeAgain;
    return Verdict::WholeAgain;
  }
  for (TRect& a : areas) {
    a = Intersection(a, drawn_);
  }
  std::erase_if(areas, [](const TRect& a) { return a.IsEmpty(); });
  ++counts_.Repeated;
  return Verdict::Repeated;
}

bool RepeatedDraw::IsRemembered(const Call& call) const {
  const uint64_t target = call.Target.Log().Identity();
  const uint64_t source = call.Source.Log().Identity();
  return remembered_ && target == target_.Identity && source == source_.Identity &&
         target != source && call.Dest == dest_ && call.Clip == clip_ &&
         call.SourceRect == sourceRect_;
}

bool RepeatedDraw::PlaceWritesSince(const Call& call, std::vector<TRect>& areas) const {
  if (!call.Target.Log().WrittenSince(target_.Version, areas)) {
    return false;
  }
  if (call.Source.Log().Version() == source_.Version) {
    return true;
  }
  // A source area maps onto one destination area only when nothing is
  // scaled.
  const size_t fromTarget = areas.size();
  if (!SameSize(dest_, sourceRect_) || !call.Source.Log().WrittenSince(source_.Version, areas)) {
    return false;
  }
  const int64_t dx = int64_t{dest_.Left} - sourceRect_.Left;
  const int64_t dy = int64_t{dest_.Top} - sourceRect_.Top;
  for (size_t i = fromTarget; i < areas.size(); ++i) {
    TRect& a = areas[i];
    a = TRect{Clamped(a.Left + dx), Clamped(a.Top + dy), Clamped(a.Right + dx),
              Clamped(a.Bottom + dy)};
  }
  return true;
}

void RepeatedDraw::Remember(const Call& call, const TRect& drawn) {
  remembered_ = true;
  target_ = StampOf(call.Target);
  source_ = StampOf(call.Source);
  dest_ = call.Dest;
  clip_ = call.Clip;
  sourceRect_ = call.SourceRect;
  drawn_ = drawn;
}

}  // namespace platform
