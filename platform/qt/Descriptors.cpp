#include "platform/qt/Descriptors.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <climits>

namespace platform::qt {

namespace {

bool IsOpen(int fd) {
  return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

long long AsCount(rlim_t limit) {
  // RLIM_INFINITY included: more numbers than a descriptor can have.
  return limit > static_cast<rlim_t>(INT_MAX) ? INT_MAX : static_cast<long long>(limit);
}

}  // namespace

int FreeDescriptors(long long limit, int enough, const std::function<bool(int)>& isOpen) {
  int free = 0;
  for (long long fd = 0; fd < limit && fd <= INT_MAX && free < enough; ++fd) {
    if (!isOpen(static_cast<int>(fd))) {
      ++free;
    }
  }
  return free;
}

std::optional<std::string> DescriptorShortage(int needed) {
  rlimit limits{};
  if (getrlimit(RLIMIT_NOFILE, &limits) != 0) {
    return std::nullopt;  // nothing to judge by: the toolkit finds out itself
  }
  int free = FreeDescriptors(AsCount(limits.rlim_cur), needed, IsOpen);
  if (free < needed && limits.rlim_cur < limits.rlim_max) {
    const rlimit raised{limits.rlim_max, limits.rlim_max};
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limits = raised;
      free = FreeDescriptors(AsCount(limits.rlim_cur), needed, IsOpen);
    }
  }
  if (free >= needed) {
    return std::nullopt;
  }
  return "too few file descriptors: " + std::to_string(free) + " free below the limit of " +
         std::to_string(AsCount(limits.rlim_cur)) + " (ulimit -n), and the toolkit needs " +
         std::to_string(needed);
}

}  // namespace platform::qt
