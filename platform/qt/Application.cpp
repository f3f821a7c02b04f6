#include "platform/qt/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QString>
#include <exception>

#include "platform/qt/Dialogs.h"
#include "platform/qt/Form.h"

TApplication* Application = nullptr;

namespace {
// The loop Run is dispatching, so Terminate can end it from any handler.
QEventLoop* runningLoop = nullptr;
}  // namespace

std::string TitleFromExecutablePath(const std::string& path) {
  QString name = QFileInfo(QString::fromStdString(path)).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    name.truncate(dot);
  }
  if (name.size() > 1) {
    name = name.left(1) + name.mid(1).toLower();
  }
  return name.toStdString();
}

TApplication::TApplication(const std::string& executablePath)
    : title_(TitleFromExecutablePath(executablePath)) {
  Application = this;
  // Boxes close and windows hide without the toolkit deciding the program
  // is over: only Terminate ends it.
  QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) {
    Application = nullptr;
  }
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm* made = form.get();
  forms_.push_back(std::move(form));
  made->DoCreate();
}

void TApplication::Run() {
  if (TForm* main = MainForm()) {
    main->Show();
  }
  if (terminated_) {
    return;
  }
  QEventLoop loop;
  runningLoop = &loop;
  loop.exec();
  runningLoop = nullptr;
}

void TApplication::Terminate() {
  terminated_ = true;
  if (runningLoop != nullptr) {
    runningLoop->exit(0);
  }
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    std::unique_ptr<TForm> form = std::move(forms_.back());
    forms_.pop_back();
    form->Hide();
    form->DoDestroy();
  }
}

void TApplication::ShowException(const std::exception_ptr& error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // The class library's own exceptions and the standard ones alike say
    // what went wrong; an empty box would tell the player nothing.
    message = e.what();
  } catch (...) {
    // Anything else carries no text at all.
  }
  ShowExceptionBox(message);
}
