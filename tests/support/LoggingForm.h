#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

// A form that writes down the events it gets, in order ("create",
// "activate", "paint", "destroy"), and every pointer move.
class LoggingForm : public platform::TForm {
 public:
  LoggingForm() {
    OnCreate = [this](platform::TObject*) { log.push_back("create"); };
    OnActivate = [this](platform::TObject*) { log.push_back("activate"); };
    OnPaint = [this](platform::TObject*) { log.push_back("paint"); };
    OnDestroy = [this](platform::TObject*) { log.push_back("destroy"); };
    OnMouseMove = [this](platform::TObject*, platform::TShiftState shift, int x, int y) {
      moves.push_back({x, y, shift});
    };
  }

  struct Move {
    int x, y;
    platform::TShiftState shift;
  };
  std::vector<std::string> log;
  std::vector<Move> moves;
};
