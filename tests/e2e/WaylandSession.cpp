#include "tests/e2e/WaylandSession.h"

#include <stdexcept>

#include "tests/e2e/FileText.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/ScreenPicture.h"

using namespace std::chrono_literals;

namespace {

// Generous: a loaded machine that builds in parallel still answers in time.
constexpr auto kToolTimeout = 30s;
constexpr auto kStartTimeout = 30s;
constexpr const char* kSocket = "wayland-rondalin";

}  // namespace

WaylandSession::WaylandSession() : runtime_("rondalin-wayland") {
  const QSize screen = ScreenSize();
  LaunchOptions weston;
  weston.argv = {"weston", "--backend=headless-backend.so", "--use-pixman",
                 std::string("--socket=") + kSocket, "--width=" + std::to_string(screen.width()),
                 "--height=" + std::to_string(screen.height()), "--no-config",
                 // The screenshot tool is refused without it.
                 "--debug"};
  weston.env = {{"XDG_RUNTIME_DIR", runtime_.Path().string()}};
  // Started from a desktop, weston would otherwise open a window there.
  weston.unset = {"WAYLAND_DISPLAY", "DISPLAY"};
  weston.outputFile = runtime_.Path() / "weston.log";
  compositor_ = std::make_unique<Process>(weston);
  const bool ready = PollUntil(kStartTimeout, [&] {
    return std::filesystem::is_socket(runtime_.Path() / kSocket) || !compositor_->Running();
  });
  if (!ready || !compositor_->Running()) {
    throw std::runtime_error("weston did not come up; its output:\n" + Log());
  }
}

WaylandSession::~WaylandSession() {
  compositor_.reset();
}

LaunchOptions WaylandSession::AsClient(std::vector<std::string> argv) const {
  LaunchOptions options;
  options.argv = std::move(argv);
  options.env = {{"XDG_RUNTIME_DIR", runtime_.Path().string()},
                 {"WAYLAND_DISPLAY", kSocket},
                 {"QT_QPA_PLATFORM", "wayland"}};
  options.unset = {"DISPLAY"};
  return options;
}

std::unique_ptr<Process> WaylandSession::Launch(
    std::vector<std::string> argv, const std::filesystem::path& workDir,
    const std::filesystem::path& logFile,
    const std::vector<std::pair<std::string, std::string>>& env) {
  LaunchOptions options = AsClient(std::move(argv));
  options.env.insert(options.env.end(), env.begin(), env.end());
  options.workDir = workDir;
  options.outputFile = logFile;
  return std::make_unique<Process>(options);
}

QImage WaylandSession::Screenshot() {
  // The tool writes one file named after the time into its working folder.
  const TempDir folder("rondalin-shot");
  LaunchOptions tool = AsClient({"weston-screenshooter"});
  tool.workDir = folder.Path();
  const CommandResult result = RunCommand(tool, kToolTimeout);
  if (!result.Ok()) {
    throw std::runtime_error("weston-screenshooter failed: " + result.output);
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    files.push_back(entry.path());
  }
  if (files.size() != 1) {
    throw std::runtime_error("weston-screenshooter wrote " + std::to_string(files.size()) +
                             " files, not one");
  }
  return ScreenPicture(FileText(files.front()), "weston-screenshooter");
}

std::string WaylandSession::Log() const {
  return FileText(runtime_.Path() / "weston.log");
}
