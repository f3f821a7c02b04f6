#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;

namespace platform::qt {

// A small modal box: an optional icon, a text wrapped at half the screen's
// width, and a row of buttons, centred on the screen. Each button ends the
// box with its own answer; Escape gives escapeAnswer, the window system's
// close gives closeAnswer. The box belongs to the active window, or to
// fallbackOwner when the active one is a menu popup or there is none.
class BoxDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Icon { None, Stop, Question };

  struct Button {
    QString text;
    int answer;
    QChar key;  // a plain letter that also presses it, or null
  };

  BoxDialog(const QString& caption, Icon icon, const QString& text, const QList<Button>& buttons,
            int escapeAnswer, int closeAnswer, QWidget* fallbackOwner);

  // Shows the box modally and gives the answer.
  int Ask();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QList<Button> buttons_;
  QList<QPushButton*> pushButtons_;
  int escapeAnswer_;
  int closeAnswer_;
};

}  // namespace platform::qt
