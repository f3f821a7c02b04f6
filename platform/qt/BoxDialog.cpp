#include "platform/qt/BoxDialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace platform::qt {

namespace {

QScreen* ScreenOf(const QWidget* w) {
  QScreen* s = w->screen();
  return s != nullptr ? s : QGuiApplication::primaryScreen();
}

QPixmap IconPixmap(const QWidget* w, BoxIcon icon) {
  const QStyle::StandardPixmap which =
      icon == BoxIcon::Stop ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxQuestion;
  const int side = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
  return w->style()->standardIcon(which, nullptr, w).pixmap(side, side);
}

// The dialog of one box.
class BoxDialog : public QDialog {
 public:
  BoxDialog(const BoxRequest& box, QWidget* owner);

  // Shows the box modally and gives the answer.
  int Ask();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<BoxButton> buttons_;
  int escapeAnswer_;
  int closeAnswer_;
};

BoxDialog::BoxDialog(const BoxRequest& box, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      buttons_(box.Buttons),
      escapeAnswer_(box.EscapeAnswer),
      closeAnswer_(box.CloseAnswer) {
  const QString caption = QString::fromStdString(box.Caption);
  const QString text = QString::fromStdString(box.Text);
  setWindowTitle(caption);
  setModal(true);

  auto* body = new QHBoxLayout;
  if (box.Icon != BoxIcon::None) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(IconPixmap(this, box.Icon));
    iconLabel->setAlignment(Qt::AlignTop);
    body->addWidget(iconLabel, 0, Qt::AlignTop);
  }
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName("text");
  // The box is as wide as its text up to half the screen; longer texts wrap.
  const int maxWidth = ScreenOf(this)->geometry().width() / 2;
  const int natural = label->fontMetrics().horizontalAdvance(text) + 2;
  if (natural > maxWidth) {
    label->setWordWrap(true);
    label->setFixedWidth(maxWidth);
  }
  body->addWidget(label, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  QList<QPushButton*> pushButtons;
  for (const BoxButton& b : buttons_) {
    auto* push = new QPushButton(QString::fromStdString(b.Text), this);
    push->setAutoDefault(true);
    const int answer = b.Answer;
    connect(push, &QPushButton::clicked, this, [this, answer] { done(answer); });
    row->addWidget(push);
    pushButtons.append(push);
  }
  row->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Wide enough for the caption to show beside the window system's buttons.
  layout->addStrut(fontMetrics().horizontalAdvance(caption) + 120);

  if (!pushButtons.isEmpty()) {
    pushButtons.front()->setDefault(true);
    pushButtons.front()->setFocus();
  }
}

int BoxDialog::Ask() {
  const QPointer<QWidget> owner = parentWidget();
  const int answer = exec();
  // Give the keyboard back to the window the box interrupted, as the
  // platform the program was written for does; not every window system does
  // it by itself.
  if (owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
  }
  return answer;
}

void BoxDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    done(escapeAnswer_);
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier || mods == Qt::AltModifier) {
    const QString typed = event->text().toUpper();
    for (const BoxButton& b : buttons_) {
      const QChar key(b.Key);
      if (b.Key != 0 && (typed == QString(key) || event->key() == key.unicode())) {
        done(b.Answer);
        return;
      }
    }
  }
  QDialog::keyPressEvent(event);
}

void BoxDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  done(closeAnswer_);
}

void BoxDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QRect screen = ScreenOf(this)->geometry();
  QRect frame = frameGeometry();
  frame.moveCenter(screen.center());
  move(frame.topLeft());
}

}  // namespace

int ShowBoxDialog(const BoxRequest& box, QWidget* owner, std::vector<QWidget*>& openBoxes) {
  BoxDialog dialog(box, owner);
  openBoxes.push_back(&dialog);
  const int answer = dialog.Ask();
  openBoxes.pop_back();
  return answer;
}

}  // namespace platform::qt
