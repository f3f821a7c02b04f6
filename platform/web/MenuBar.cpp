#include "platform/web/MenuBar.h"

#include "platform/base/Exception.h"
#include "platform/web/Json.h"

namespace platform::web {

namespace {

std::string Bool(bool value) {
  return value ? "true" : "false";
}

std::string KeysJson(const ShortCutKeys& keys) {
  return "{\"key\":" + JsonString(std::string(1, keys.Key)) + ",\"ctrl\":" + Bool(keys.Ctrl) +
         ",\"shift\":" + Bool(keys.Shift) + ",\"alt\":" + Bool(keys.Alt) + "}";
}

std::string EntriesJson(const std::vector<MenuEntry>& entries) {
  std::string json;
  for (const MenuEntry& entry : entries) {
    json += json.empty() ? "[" : ",";
    switch (entry.Kind) {
      case MenuEntryKind::Separator:
        json += "{\"kind\":\"separator\"}";
        break;
      case MenuEntryKind::Submenu:
        json += "{\"kind\":\"submenu\",\"text\":" + CaptionJson(entry.Caption) +
                ",\"items\":" + EntriesJson(entry.Items) + "}";
        break;
      case MenuEntryKind::Command:
        if (entry.Command < 1) {
          throw Exception("A menu command id must be 1 or more");
        }
        json += "{\"kind\":\"command\",\"text\":" + CaptionJson(entry.Caption) +
                ",\"command\":" + std::to_string(entry.Command) +
                ",\"keys\":" + (entry.Keys ? KeysJson(*entry.Keys) : "null") +
                ",\"keysText\":" + JsonString(entry.KeysText) + "}";
        break;
    }
  }
  return json.empty() ? "[]" : json + "]";
}

}  // namespace

std::string MenuBarJson(const MenuRequest& menu) {
  std::string menus;
  for (const MenuEntry& entry : menu.Menus) {
    menus += (menus.empty() ? "" : ",") + std::string("{\"text\":") + CaptionJson(entry.Caption) +
             ",\"items\":" + EntriesJson(entry.Items) + "}";
  }
  return "{\"menus\":[" + menus + "]}";
}

}  // namespace platform::web
