#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Object.h"

namespace platform {

// The application object: owns the forms, runs the message loop and shows
// what escapes a handler. One exists while the program runs, in Application;
// it receives every exception a guarded handler lets out.
class TApplication : public TObject {
 public:
  // title: the caption of the program's boxes; a backend takes it from the
  // executable's name.
  explicit TApplication(std::string title);
  ~TApplication() override;

  // The program's entry point calls it first. Nothing is left to prepare:
  // the window system exists before the entry point runs.
  void Initialize() {}

  // Makes a form and sets ref before the form's OnCreate runs. The first
  // form made is the main form.
  template <class T>
  void CreateForm(T*& ref) {
    auto form = std::make_unique<T>();
    ref = form.get();
    Adopt(std::move(form));
  }

  // Shows the main form and dispatches events until Terminate. Returns at
  // once, having shown the form, when Terminate came first.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Hides and destroys every form, last made first; each form's OnDestroy
  // runs while the form is still whole.
  void DestroyForms();

  // Shows the exception in the exception box: an Exception or any other
  // standard exception with its text, anything else with an empty message.
  void ShowException(const std::exception_ptr& error);

  const std::string& Title() const { return title_; }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::string title_;
  bool terminated_ = false;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

}  // namespace platform
