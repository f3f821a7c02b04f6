#include "platform/qt/Dialogs.h"

#include <QString>

#include "platform/ExceptionText.h"
#include "platform/qt/Application.h"
#include "platform/qt/BoxDialog.h"

namespace {

QString AppTitle() {
  return Application != nullptr ? QString::fromStdString(Application->Title()) : QString();
}

QString CaptionFor(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return QStringLiteral("Warning");
    case mtError:
      return QStringLiteral("Error");
    case mtInformation:
      return QStringLiteral("Information");
    case mtConfirmation:
      return QStringLiteral("Confirm");
    case mtCustom:
      break;
  }
  return AppTitle();
}

BoxDialog::Icon IconFor(TMsgDlgType type) {
  switch (type) {
    case mtConfirmation:
      return BoxDialog::Icon::Question;
    case mtError:
      return BoxDialog::Icon::Stop;
    default:
      return BoxDialog::Icon::None;
  }
}

BoxDialog::Button ButtonFor(TMsgDlgBtn b) {
  switch (b) {
    case mbYes:
      return {QStringLiteral("&Yes"), mrYes, QChar('Y')};
    case mbNo:
      return {QStringLiteral("&No"), mrNo, QChar('N')};
    case mbOK:
      return {QStringLiteral("OK"), mrOk, QChar()};
    case mbCancel:
      return {QStringLiteral("Cancel"), mrCancel, QChar()};
  }
  return {QStringLiteral("OK"), mrOk, QChar()};
}

bool Has(const TMsgDlgButtons& buttons, TMsgDlgBtn b) {
  for (TMsgDlgBtn x : buttons) {
    if (x == b) {
      return true;
    }
  }
  return false;
}

}  // namespace

void ShowMessage(const std::string& text) {
  BoxDialog box(AppTitle(), BoxDialog::Icon::None, QString::fromStdString(text),
                {{QStringLiteral("OK"), mrOk, QChar()}}, mrOk, mrCancel);
  box.Ask();
}

int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
               int /*helpContext*/) {
  QList<BoxDialog::Button> list;
  // Buttons always stand in one order, whatever order they were asked for in.
  for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel}) {
    if (Has(buttons, b)) {
      list.append(ButtonFor(b));
    }
  }
  if (list.isEmpty()) {
    list.append(ButtonFor(mbOK));
  }
  // Escape means the most cautious answer the box offers.
  const int escape = Has(buttons, mbCancel) ? mrCancel
                     : Has(buttons, mbNo)   ? mrNo
                                            : list.back().answer;
  BoxDialog box(CaptionFor(type), IconFor(type), QString::fromStdString(text), list, escape,
                mrCancel);
  return box.Ask();
}

void ShowExceptionBox(const std::string& message) {
  BoxDialog box(AppTitle(), BoxDialog::Icon::Stop,
                QString::fromStdString(ExceptionBoxText(message)),
                {{QStringLiteral("OK"), mrOk, QChar()}}, mrOk, mrCancel);
  box.Ask();
}
