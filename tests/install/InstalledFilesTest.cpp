// The installed game as a packager and a desktop meet it: every file in its
// place, the menu entry and the software-centre data accepted by their
// validators, the entry starting the game among the sample pictures, one id
// everywhere and icons of their stated sizes.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/e2e/Paths.h"
#include "tests/e2e/Process.h"
#include "tests/install/DesktopEntry.h"
#include "tests/install/InstalledTree.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const int kIconSizes[] = {32, 48, 64, 128, 256};
const char* const kPictures[] = {"background.bmp", "ball.bmp", "paddle.bmp"};

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a validator's report other than its line of success.
std::string Complaints(const std::string& report) {
  std::istringstream lines(report);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.rfind("✔", 0) != 0) {
      out += line + "\n";
    }
  }
  return out;
}

// The text of the first element called `name` whose attribute `attribute`
// (when given) is `value`; empty when there is none.
std::string ElementText(const fs::path& xml, const QString& name, const QString& attribute = {},
                        const QString& value = {}) {
  QFile file(QString::fromStdString(xml.string()));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QXmlStreamReader reader(&file);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name &&
        (attribute.isEmpty() || reader.attributes().value(attribute) == value)) {
      return reader.readElementText().trimmed().toStdString();
    }
  }
  return {};
}

class InstalledFilesTest : public ::testing::Test {
 protected:
  fs::path Data(const fs::path& relative) const {
    return tree.UnderPrefix(fs::path(kDataDir) / relative);
  }
  fs::path Bin(const std::string& name) const { return tree.UnderPrefix(fs::path(kBinDir) / name); }
  fs::path IconFile(int size) const {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return Data(fs::path("icons/hicolor") / folder / "apps" / (id + ".png"));
  }
  fs::path ScalableIcon() const { return Data("icons/hicolor/scalable/apps/" + id + ".svg"); }
  fs::path Metainfo() const { return Data("metainfo/" + id + ".metainfo.xml"); }
  fs::path ManPage() const { return tree.UnderPrefix(fs::path(kManDir) / "man6/rondalin.6"); }

  const std::string id = kAppId;
  InstalledTree tree = InstalledTree::FromEnvironment();
};

TEST_F(InstalledFilesTest, EveryFileIsInItsPlace) {
  std::vector<fs::path> files = {Bin("Rondalin"), tree.DesktopEntryFile(), Metainfo(),
                                 ScalableIcon(), ManPage()};
  for (const char* picture : kPictures) {
    files.push_back(Data(fs::path("rondalin") / picture));
  }
  for (const int size : kIconSizes) {
    files.push_back(IconFile(size));
  }
  for (const fs::path& file : files) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file << " is not installed";
  }
  EXPECT_NE(fs::status(Bin("Rondalin")).permissions() & fs::perms::others_exec, fs::perms::none)
      << "the program is not executable for everyone";
}

// The title comes from the program's real file name: through a symbolic
// link it is still "Rondalin", where a copy or a hard link named "rondalin"
// would make it "rondalin".
TEST_F(InstalledFilesTest, LowerCaseCommandIsALinkToTheProgram) {
  const fs::path command = Bin("rondalin");
  ASSERT_TRUE(fs::is_symlink(command)) << command << " is not a symbolic link";
  // Relative, so it holds wherever the tree is unpacked.
  EXPECT_TRUE(fs::read_symlink(command).is_relative());
  EXPECT_TRUE(fs::equivalent(command, Bin("Rondalin")));
}

TEST_F(InstalledFilesTest, ValidatorsAcceptTheMenuEntryAndTheMetainfo) {
  const std::vector<std::string> validators[] = {
      {"desktop-file-validate", tree.DesktopEntryFile().string()},
      {"appstreamcli", "validate", "--no-net", Metainfo().string()},
  };
  for (const std::vector<std::string>& command : validators) {
    SCOPED_TRACE(command.front());
    LaunchOptions validate;
    validate.argv = command;
    const CommandResult result = RunCommand(validate, 60s);
    EXPECT_TRUE(result.Ok()) << result.output;
    // Hints and infos too: a clean report is what a packager expects.
    EXPECT_EQ(Complaints(result.output), "");
  }
}

TEST_F(InstalledFilesTest, MenuEntryStartsTheProgramAmongTheSamplePictures) {
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  EXPECT_EQ(entry.Value("Exec"), "rondalin");
  EXPECT_TRUE(fs::equivalent(tree.LaunchCommand(entry).front(), Bin("Rondalin")));

  // The prefix the files were installed to, not the one the build was
  // configured with.
  const fs::path folder = entry.Value("Path");
  EXPECT_EQ(folder, tree.Prefix() / kDataDir / "rondalin");
  for (const char* picture : kPictures) {
    SCOPED_TRACE(picture);
    const fs::path installed = tree.Located(folder) / picture;
    ASSERT_TRUE(fs::exists(installed)) << installed;
    EXPECT_TRUE(FileText(installed) == FileText(fs::path(kSampleAssets) / picture))
        << installed << " differs from the sample";
  }
}

TEST_F(InstalledFilesTest, OneIdNamesTheEntryItsIconAndTheMetainfo) {
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  EXPECT_EQ(entry.Value("Icon"), id);
  EXPECT_EQ(ElementText(Metainfo(), "id"), id);
  EXPECT_EQ(ElementText(Metainfo(), "launchable", "type", "desktop-id"), id + ".desktop");
}

TEST_F(InstalledFilesTest, IconsHaveTheirStatedSizes) {
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const QImage icon(QString::fromStdString(IconFile(size).string()));
    ASSERT_FALSE(icon.isNull()) << IconFile(size) << " is not a readable picture";
    EXPECT_EQ(icon.size(), QSize(size, size));
    // The rounded corners are see-through.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
  }
  QFile svg(QString::fromStdString(ScalableIcon().string()));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  QXmlStreamReader reader(&svg);
  ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
  EXPECT_EQ(reader.name().toString().toStdString(), "svg");
  const QStringList box = reader.attributes().value("viewBox").toString().split(' ');
  ASSERT_EQ(box.size(), 4) << "no viewBox";
  EXPECT_EQ(box[2], box[3]) << "the scalable icon is not square";
}

TEST_F(InstalledFilesTest, ManPageIsSectionSixAndNamesThePicturesFolder) {
  const std::string page = FileText(ManPage());
  EXPECT_NE(page.find(".TH RONDALIN 6 "), std::string::npos);
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  EXPECT_NE(page.find(entry.Value("Path")), std::string::npos)
      << "the man page does not name the folder the menu entry starts in";
  EXPECT_FALSE(std::regex_search(page, std::regex("@[A-Z_]+@"))) << "a placeholder is left";
}

}  // namespace
