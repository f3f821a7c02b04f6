// The game's icon on Qt: the pictures built into the program, or the
// installed theme's where it has one.
#include "platform/qt/DesktopIdentity.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "tests/support/IconPixels.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

namespace fs = std::filesystem;

const int kIconSizes[] = {32, 48, 64, 128, 256};

QImage ProjectIcon(int size) {
  return QImage(QStringLiteral(RONDALIN_ICONS_DIR "/rondalin-%1.png").arg(size));
}

// Icon themes as the test lays them out; the toolkit's own are put back
// afterwards.
class GameIconTest : public testing::Test {
 protected:
  void TearDown() override {
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName(themeName_);
  }

  // Only `folder` holds themes, and the theme in use is hicolor, as on a
  // desktop that names none.
  void UseThemesIn(const fs::path& folder) {
    QIcon::setThemeSearchPaths({QString::fromStdString(folder.string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));
  }

 private:
  const QStringList searchPaths_ = QIcon::themeSearchPaths();
  const QString themeName_ = QIcon::themeName();
};

TEST_F(GameIconTest, WithoutAThemeIconTheBuiltInPicturesShowAtEverySize) {
  const TempDir themes("rondalin-themes");
  fs::create_directories(themes.Path() / "hicolor");
  WriteFile(themes.Path() / "hicolor/index.theme", "[Icon Theme]\nName=Hicolor\nDirectories=\n");
  UseThemesIn(themes.Path());

  const QIcon icon = platform::qt::GameIcon();
  ASSERT_FALSE(icon.isNull()) << "no icon at all";
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  ASSERT_EQ(sizes.size(), std::size(kIconSizes));
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const QImage want = ProjectIcon(size);
    ASSERT_FALSE(want.isNull()) << "the project's icon of this size is unreadable";
    EXPECT_EQ(IconMismatch(icon.pixmap(QSize(size, size)).toImage(), want), "");
  }
}

// The game's own install, laid out as the hicolor theme lays it out: its
// 256 pixel folder serves every size from 64 up, and a lookup that takes
// the first folder serving a size draws 128 by shrinking the 256 picture.
TEST_F(GameIconTest, TheGamesOwnInstalledIconShowsTheDrawingOfEachSize) {
  const TempDir themes("rondalin-themes");
  std::string index = "[Icon Theme]\nName=Hicolor\nDirectories=";
  std::string folders;
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size) + "/apps";
    index += folder + ",";
    folders += "\n[" + folder + "]\nSize=" + std::to_string(size) +
               (size == 256 ? "\nMinSize=64\nMaxSize=256\nType=Scalable\n" : "\nType=Threshold\n");
    fs::create_directories(themes.Path() / "hicolor" / folder);
    ASSERT_TRUE(ProjectIcon(size).save(
        QString::fromStdString((themes.Path() / "hicolor" / folder /
                                (platform::qt::DesktopEntryId().toStdString() + ".png"))
                                   .string())));
  }
  WriteFile(themes.Path() / "hicolor/index.theme", index + "\n" + folders);
  UseThemesIn(themes.Path());

  const QIcon icon = platform::qt::GameIcon();
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    EXPECT_EQ(IconMismatch(icon.pixmap(QSize(size, size)).toImage(), ProjectIcon(size)), "");
  }
}

// A theme that draws the entry's icon its own way is what the desktop shows
// beside the launcher, so the window takes that drawing.
TEST_F(GameIconTest, AThemesOwnDrawingWins) {
  const TempDir themes("rondalin-themes");
  const fs::path apps = themes.Path() / "hicolor/32x32/apps";
  fs::create_directories(apps);
  WriteFile(themes.Path() / "hicolor/index.theme",
            "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
            "[32x32/apps]\nSize=32\nType=Fixed\n");
  QImage themed(32, 32, QImage::Format_ARGB32);
  themed.fill(QColor(12, 200, 34));
  const fs::path file = apps / (platform::qt::DesktopEntryId().toStdString() + ".png");
  ASSERT_TRUE(themed.save(QString::fromStdString(file.string())));
  UseThemesIn(themes.Path());

  const QIcon icon = platform::qt::GameIcon();
  EXPECT_EQ(IconMismatch(icon.pixmap(QSize(32, 32)).toImage(), themed), "");
}

}  // namespace
