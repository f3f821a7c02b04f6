#include "platform/forms/Application.h"

#include <exception>

#include "platform/forms/BoxOwner.h"
#include "platform/forms/Boxes.h"
#include "platform/forms/Guarded.h"
#include "platform/forms/WindowSystem.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication(std::string title) : title_(std::move(title)) {
  Application = this;
  SetExceptionSink([this](const std::exception_ptr& error) { ShowException(error); });
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) {
    Application = nullptr;
    SetExceptionSink({});
  }
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm* made = form.get();
  forms_.push_back(std::move(form));
  made->OnCloseRequest = [this](TObject* sender) {
    if (sender == MainForm()) {
      Terminate();
    } else {
      static_cast<TForm*>(sender)->Hide();
    }
  };
  made->DoCreate();
}

void TApplication::Run() {
  if (TForm* main = MainForm()) {
    main->Show();
  }
  if (terminated_) {
    return;
  }
  Windowing().RunMessageLoop();
}

void TApplication::Terminate() {
  terminated_ = true;
  Windowing().QuitMessageLoop();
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
  ShowOwnedBox(ExceptionBoxRequest(title_, message), MainForm());
}

}  // namespace platform
