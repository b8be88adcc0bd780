// The page's files: served from their own folder only, with their content types.
#include "server/static_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace fg {
namespace {

// Builds a small page folder in a scratch directory, opens it with StaticFiles and checks what
// Resolve answers to request targets. A file beside the folder and links leading out to it give
// the refusals something real to refuse. Served targets give a result with its content type and
// status 200; refused ones are told apart by status, 404 or 400.
class StaticFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.path() / "page" / "sound");
    std::ofstream(dir_.path() / "page" / "index.html") << "<html></html>";
    std::ofstream(dir_.path() / "page" / "app.js") << "1";
    std::ofstream(dir_.path() / "page" / "sound" / "eat.wav") << "RIFF";
    std::ofstream(dir_.path() / "page" / ".hidden") << "x";
    // Exists outside the opened folder, so a 404 for it can't be put down to a missing file.
    std::ofstream(dir_.path() / "secret.txt") << "not for pages";
    fs::create_symlink(dir_.path() / "secret.txt", dir_.path() / "page" / "out.txt");
    fs::create_directory_symlink(dir_.path(), dir_.path() / "page" / "up");
    fs::create_symlink(dir_.path() / "page" / "app.js", dir_.path() / "page" / "inside.js");
    const auto opened = files_.Open((dir_.path() / "page").string());
    ASSERT_TRUE(opened) << opened.error().ToString();
  }

  // Drops the result and keeps the status, which stays 0 if Resolve never sets it.
  int Status(const std::string& target) {
    int status = 0;
    files_.Resolve(target, &status);
    return status;
  }

  testing::TempDir dir_;
  StaticFiles files_;
};

TEST_F(StaticFilesTest, ServesThePagesFilesWithTheirTypes) {
  int status = 0;
  auto index = files_.Resolve("/", &status);
  ASSERT_TRUE(index);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(index->contentType, "text/html; charset=utf-8");
  auto js = files_.Resolve("/app.js?v=3", &status);
  ASSERT_TRUE(js);
  EXPECT_EQ(js->contentType, "text/javascript; charset=utf-8");
  // %65 decodes to "e", so this names sound/eat.wav.
  auto wav = files_.Resolve("/sound/%65at.wav", &status);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->contentType, "audio/wav");
  // A link that stays inside the folder is served.
  EXPECT_EQ(Status("/inside.js"), 200);
  EXPECT_EQ(StaticFiles::ContentType("x.bin"), "application/octet-stream");
}

TEST_F(StaticFilesTest, RefusesEverythingOutsideItsFolder) {
  // Well-formed targets that lead outside, or to a hidden file, a folder or nothing, all get the
  // same 404.
  for (const char* target :
       {"/../secret.txt", "/sound/../../secret.txt", "/%2e%2e/secret.txt", "/out.txt",
        "/up/secret.txt", "/.hidden", "/sound/", "/sound", "/missing.js", "//etc/passwd"})
    EXPECT_EQ(Status(target), 404) << target;
  // Malformed targets get 400: no leading slash, a bad escape, an encoded NUL, a backslash, or
  // nothing at all.
  for (const char* target : {"relative", "/bad%zzescape", "/nul%00.js", "/back\\slash", ""})
    EXPECT_EQ(Status(target), 400) << target;
  // The slash makes this one character longer than kMaxPath.
  EXPECT_EQ(Status("/" + std::string(StaticFiles::kMaxPath, 'a')), 400);
}

TEST(StaticFiles, AFolderThatIsNotThereIsSaid) {
  StaticFiles files;
  const auto opened = files.Open("/nonexistent/web/dist");
  ASSERT_FALSE(opened);
  const std::string error = opened.error().ToString();
  EXPECT_NE(error.find("/nonexistent/web/dist"), std::string::npos) << error;
}

}  // namespace
}  // namespace fg
