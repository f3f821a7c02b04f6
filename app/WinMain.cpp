#include <exception>

#include "app/VavAdi.h"
#include "platform/qt/Application.h"
#include "platform/qt/Main.h"

int WinMain() {
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (...) {
    Application->ShowException(std::current_exception());
  }
  return 0;
}
