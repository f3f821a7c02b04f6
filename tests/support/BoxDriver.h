#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <ostream>
#include <vector>

// Answers the program's modal boxes from inside their own loops: while
// armed, every box that becomes the active modal widget is recorded and
// handed to the action, which is expected to close it.
class BoxDriver {
 public:
  struct Seen {
    QString title;
    QString text;
    bool hasIcon = false;
  };

  using Action = std::function<void(QDialog* box)>;

  explicit BoxDriver(Action action);
  ~BoxDriver();

  const std::vector<Seen>& Boxes() const { return seen_; }
  // Runs the event loop until n boxes have been seen and closed, or fails
  // the current test after a generous deadline.
  bool WaitForBoxes(size_t n);

  // Common actions.
  static Action PressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
  static Action ClickButton(const QString& text);
  static Action CloseByWindowSystem();

 private:
  void Poll();

  Action action_;
  QTimer timer_;
  std::vector<Seen> seen_;
  std::vector<QPointer<QDialog>> handled_;
  bool inAction_ = false;
};

// Lets test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

// Runs the event loop until cond holds or the deadline passes.
bool ProcessUntil(const std::function<bool()>& cond, int deadlineMs = 10000);
// Runs the event loop for a while: for checking that something does not happen.
void ProcessFor(int ms);
