/*
 * Initializes the application, creates the main form and runs the event loop; an exception is
 * shown, not passed on.
 */
#include "platform/forms/WinMain.h"

#include <exception>

#include "app/VavAdi.h"
#include "platform/forms/Application.h"

using platform::Application;

int platform::WinMain() {
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (...) {
    Application->ShowException(std::current_exception());
  }
  return 0;
}
