// The installed game as a packager and a desktop meet it: every file in its
// place, the command a link to the program, the menu entry and the
// software-centre data accepted by their validators, the entry starting the
// game among the sample pictures, one id everywhere, icons of their stated
// sizes, one licence everywhere and compressed files that carry no time.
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
#include "tests/install/DebianCopyright.h"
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

std::string Decompressed(const fs::path& file) {
  LaunchOptions gunzip;
  gunzip.argv = {"gzip", "-dc", file.string()};
  const CommandResult result = RunCommand(gunzip, 30s);
  if (!result.Ok()) {
    throw std::runtime_error("gzip could not decompress " + file.string() + ": " + result.output);
  }
  return result.output;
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
  fs::path Program() const { return tree.UnderPrefix(fs::path(kProgramDir) / "Rondalin"); }
  fs::path Command() const { return tree.UnderPrefix(tree.CommandFolder() / "rondalin"); }
  fs::path IconFile(int size) const {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return Data(fs::path("icons/hicolor") / folder / "apps" / (id + ".png"));
  }
  fs::path ScalableIcon() const { return Data("icons/hicolor/scalable/apps/" + id + ".svg"); }
  fs::path Metainfo() const { return Data("metainfo/" + id + ".metainfo.xml"); }
  fs::path ManPage() const { return tree.UnderPrefix(fs::path(kManDir) / "man6/rondalin.6.gz"); }
  fs::path Doc(const std::string& name) const { return tree.UnderPrefix(fs::path(kDocDir) / name); }

  const std::string id = kAppId;
  InstalledTree tree = InstalledTree::FromEnvironment();
};

TEST_F(InstalledFilesTest, EveryFileIsInItsPlace) {
  std::vector<fs::path> files = {
      Program(), tree.DesktopEntryFile(), Metainfo(),         ScalableIcon(),
      ManPage(), Doc("copyright"),        Doc("changelog.gz")};
  for (const char* picture : kPictures) {
    files.push_back(Data(fs::path("rondalin") / picture));
  }
  for (const int size : kIconSizes) {
    files.push_back(IconFile(size));
  }
  for (const fs::path& file : files) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file << " is not installed";
  }
  EXPECT_NE(fs::status(Program()).permissions() & fs::perms::others_exec, fs::perms::none)
      << "the program is not executable for everyone";
}

// The title comes from the program's real file name: through a symbolic
// link it is still "Rondalin", where a copy or a hard link named "rondalin"
// would make it "rondalin".
TEST_F(InstalledFilesTest, CommandIsALinkToTheProgramThatNamesTheTitle) {
  ASSERT_TRUE(fs::is_symlink(Command())) << Command() << " is not a symbolic link";
  // Relative, so it holds wherever the tree is unpacked.
  EXPECT_TRUE(fs::read_symlink(Command()).is_relative()) << fs::read_symlink(Command());
  ASSERT_TRUE(fs::exists(Command())) << Command() << " points nowhere";
  EXPECT_TRUE(fs::equivalent(Command(), Program()));
  EXPECT_EQ(fs::canonical(Command()).filename(), "Rondalin");

  // One command, in its one place: the program itself on no PATH, and no
  // second command in the folder the layout does not use.
  for (const fs::path& folder : {fs::path(kBinDir), fs::path("games")}) {
    SCOPED_TRACE(folder);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree.UnderPrefix(folder / "Rondalin"))));
    if (folder != tree.CommandFolder()) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(tree.UnderPrefix(folder / "rondalin"))));
    }
  }
}

TEST_F(InstalledFilesTest, ValidatorsAcceptTheMenuEntryAndTheMetainfo) {
  const std::vector<std::string> validators[] = {
      {"desktop-file-validate", tree.DesktopEntryFile().string()},
      {"appstreamcli", "validate", "--pedantic", "--no-net", Metainfo().string()},
  };
  for (const std::vector<std::string>& command : validators) {
    SCOPED_TRACE(command.front());
    LaunchOptions validate;
    validate.argv = command;
    const CommandResult result = RunCommand(validate, 60s);
    EXPECT_TRUE(result.Ok()) << result.output;
    // Hints, infos and pedantic remarks too: a clean report is what a
    // packager expects.
    EXPECT_EQ(Complaints(result.output), "");
  }
}

TEST_F(InstalledFilesTest, MenuEntryStartsTheProgramAmongTheSamplePictures) {
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  // By its full name, so the entry works where the command's folder is not
  // on the desktop's PATH.
  EXPECT_EQ(entry.Value("Exec"), (tree.Prefix() / tree.CommandFolder() / "rondalin").string());
  EXPECT_TRUE(fs::equivalent(tree.LaunchCommand(entry).front(), Program()));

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
  const std::string page = Decompressed(ManPage());
  EXPECT_NE(page.find(".TH RONDALIN 6 "), std::string::npos);
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  EXPECT_NE(page.find(entry.Value("Path")), std::string::npos)
      << "the man page does not name the folder the menu entry starts in";
  EXPECT_FALSE(std::regex_search(page, std::regex("@[A-Z_]+@"))) << "a placeholder is left";
}

// gzip -n: no file name and no time in the header, so the same source
// compresses to the same bytes whenever it is installed.
TEST_F(InstalledFilesTest, CompressedFilesCarryNoNameOrTime) {
  for (const fs::path& file : {ManPage(), Doc("changelog.gz")}) {
    SCOPED_TRACE(file);
    const std::string bytes = FileText(file);
    ASSERT_GE(bytes.size(), 10u) << "shorter than a gzip header";
    ASSERT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << "not a gzip file";
    const int nameFlag = 0x08;
    EXPECT_EQ(bytes[3] & nameFlag, 0) << "the header holds a file name";
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "the header holds a time";
  }
}

TEST_F(InstalledFilesTest, ChangelogsLatestEntryIsThisVersion) {
  const std::string changelog = Decompressed(Doc("changelog.gz"));
  const std::string first = changelog.substr(0, changelog.find('\n'));
  EXPECT_EQ(first.rfind("rondalin (" + std::string(kVersion) + ") ", 0), 0u)
      << "the changelog starts with: " << first;
}

// LICENSE, the copyright file and the software-centre data state one
// licence, MIT, with one copyright line.
TEST_F(InstalledFilesTest, EveryLicenceStatementIsMit) {
  const std::string license = FileText(kLicenseFile);
  const std::regex head("^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(license, match, head)) << kLicenseFile << " starts:\n"
                                                       << license.substr(0, 200);
  const std::string holders = match[1];
  std::string terms = match.suffix();
  terms.erase(terms.find_last_not_of('\n') + 1);

  const DebianCopyright copyright = DebianCopyright::Parse(FileText(Doc("copyright")));
  ASSERT_FALSE(copyright.Paragraphs().empty());
  EXPECT_EQ(copyright.Paragraphs().front().count("Format"), 1u) << "no Format in the header";
  const DebianCopyright::Paragraph& files = copyright.With("Files", "*");
  EXPECT_EQ(files.at("Copyright"), holders);
  EXPECT_EQ(files.at("License"), "MIT");
  EXPECT_EQ(copyright.LicenseText("MIT"), terms)
      << "the copyright file's licence text differs from " << kLicenseFile;

  EXPECT_EQ(ElementText(Metainfo(), "project_license"), "MIT");
  // AppStream takes a permissive licence for its data; the project's own is one.
  EXPECT_EQ(ElementText(Metainfo(), "metadata_license"), "MIT");
}

}  // namespace
