#include "platform/qt/BoxDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace platform::qt {

namespace {

// The window a box belongs to: the active one, or the fallback when a menu
// popup has just taken the activation away.
QWidget* OwnerWindow(QWidget* fallback) {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active->windowType() != Qt::Popup) {
    return active;
  }
  return fallback;
}

QScreen* ScreenOf(const QWidget* w) {
  QScreen* s = w->screen();
  return s != nullptr ? s : QGuiApplication::primaryScreen();
}

QPixmap IconPixmap(const QWidget* w, BoxDialog::Icon icon) {
  const QStyle::StandardPixmap which =
      icon == BoxDialog::Icon::Stop ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxQuestion;
  const int side = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
  return w->style()->standardIcon(which, nullptr, w).pixmap(side, side);
}

}  // namespace

BoxDialog::BoxDialog(const QString& caption, Icon icon, const QString& text,
                     const QList<Button>& buttons, int escapeAnswer, int closeAnswer,
                     QWidget* fallbackOwner)
    : QDialog(OwnerWindow(fallbackOwner), Qt::Dialog | Qt::WindowTitleHint |
                                              Qt::WindowCloseButtonHint |
                                              Qt::MSWindowsFixedSizeDialogHint),
      buttons_(buttons),
      escapeAnswer_(escapeAnswer),
      closeAnswer_(closeAnswer) {
  setWindowTitle(caption);
  setModal(true);

  auto* body = new QHBoxLayout;
  if (icon != Icon::None) {
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(IconPixmap(this, icon));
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
  for (const Button& b : buttons_) {
    auto* push = new QPushButton(b.text, this);
    push->setAutoDefault(true);
    const int answer = b.answer;
    connect(push, &QPushButton::clicked, this, [this, answer] { done(answer); });
    row->addWidget(push);
    pushButtons_.append(push);
  }
  row->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Wide enough for the caption to show beside the window system's buttons.
  layout->addStrut(fontMetrics().horizontalAdvance(caption) + 120);

  if (!pushButtons_.isEmpty()) {
    pushButtons_.front()->setDefault(true);
    pushButtons_.front()->setFocus();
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
    for (const Button& b : buttons_) {
      if (!b.key.isNull() && (typed == QString(b.key) || event->key() == b.key.unicode())) {
        done(b.answer);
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

}  // namespace platform::qt
