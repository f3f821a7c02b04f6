#pragma once

#include <filesystem>
#include <string>
#include <vector>

class XSession;

// Wine on an X session, for running the Windows build: the prefix (made
// when new, a few seconds and about 700 MB) and one Wine server kept for
// the session's whole life, so each program starts in a fraction of a
// second. Made after the X session exists: Wine's desktop keeps to the
// display it first sees. Every program the session starts from then on
// runs in this prefix.
class WineSession {
 public:
  WineSession(XSession& x, const std::filesystem::path& prefix);
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // The command that runs a 64-bit Windows program.
  static std::vector<std::string> Command(const std::string& program);

 private:
  XSession& x_;
};
