/*
 * Watches for modal dialogs from a one-millisecond timer, because the code that opened a dialog is
 * blocked in the dialog's own loop, where timers still run. A tick records a newly active dialog,
 * then passes it to the action given at construction. The wait helpers run the event loop from the
 * test's side until a condition holds or time is up.
 */
#include "tests/support/BoxDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTest>

BoxDriver::BoxDriver(Action action) : action_(std::move(action)) {
  timer_.setInterval(1);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

BoxDriver::~BoxDriver() {
  timer_.stop();
}

void BoxDriver::Poll() {
  // An action may run events itself, as PressKey does while it waits, so the timer can fire again
  // before the action returns.
  if (inAction_) {
    return;
  }
  auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  // A box may stay up for several ticks after its action. QPointer turns null when its dialog is
  // deleted, so a new dialog at the same address is not taken for a handled one.
  for (const QPointer<QDialog>& done : handled_) {
    if (done == box) {
      return;
    }
  }
  handled_.emplace_back(box);
  Seen seen;
  seen.title = box->windowTitle();
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (label->objectName() == QLatin1String("text")) {
      seen.text = label->text();
    } else if (!label->pixmap().isNull()) {
      seen.hasIcon = true;
    }
  }
  seen_.push_back(seen);
  inAction_ = true;
  action_(box);
  inAction_ = false;
}

bool BoxDriver::WaitForBoxes(size_t n) {
  return ProcessUntil(
      [&] { return seen_.size() >= n && QApplication::activeModalWidget() == nullptr; });
}

BoxDriver::Action BoxDriver::PressKey(int key, Qt::KeyboardModifiers mods) {
  return [key, mods](QDialog* box) {
    // Keys sent before the box is active are lost.
    (void)QTest::qWaitForWindowActive(box);
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  };
}

BoxDriver::Action BoxDriver::ClickButton(const QString& text) {
  return [text](QDialog* box) {
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
      if (b->text() == text) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    }
    // Poll does not offer a handled box twice, so without this close its loop would go on.
    ADD_FAILURE() << "no button " << text.toStdString();
    box->done(-1);
  };
}

BoxDriver::Action BoxDriver::CloseByWindowSystem() {
  return [](QDialog* box) {
    // What the title bar's close button sends.
    QCloseEvent close;
    QApplication::sendEvent(box, &close);
  };
}

bool ProcessUntil(const std::function<bool()>& cond, int deadlineMs) {
  QDeadlineTimer deadline(deadlineMs);
  while (!cond()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

void ProcessFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
