/*
 * Runs the real binary's `store` subcommand through the shell and checks set, delete and dump on a
 * save in a temporary folder. Each call is a new process, so what a later dump shows must have
 * come through that folder. Run replaces out.txt each time, so Output gives the text of the latest
 * command alone.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

class StoreCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-store-" + std::to_string(::getpid()));
    // A leftover folder with the same process id would bring old keys into a test that compares
    // the whole dump.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    // The arguments reach the shell as they are, so a value with a space needs its own quotes.
    // Errors join the output, which lets a test search for the refusal text.
    std::string command = KorrinMirthbay::testpaths::GameBinary() + " store " + args + " --data-dir " + dir.string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
};

TEST_F(StoreCommandTest, SetValuesOfEachKindAreDumpedAsJsonAndDeletedKeysGo) {
  ASSERT_EQ(Run("set mirthbay_num_coins 250"), 0) << Output();
  ASSERT_EQ(Run("set mirthbay_scrolled_height 1.5"), 0) << Output();
  ASSERT_EQ(Run("set mirthbay_next_life_time \"2026-12-24 06:00:00\""), 0) << Output();
  // Without --type the 7 could be stored as a number; here the dump must show it as text.
  ASSERT_EQ(Run("set level_score_3 7 --type string"), 0) << Output();
  // A key keeps its kind when set again without --type.
  ASSERT_EQ(Run("set mirthbay_scrolled_height 2"), 0) << Output();
  ASSERT_EQ(Run("dump"), 0) << Output();
  nlohmann::json dump = nlohmann::json::parse(Output());
  EXPECT_EQ(dump["mirthbay_num_coins"], 250);
  EXPECT_TRUE(dump["mirthbay_scrolled_height"].is_number_float());
  EXPECT_DOUBLE_EQ(dump["mirthbay_scrolled_height"].get<double>(), 2.0);
  EXPECT_EQ(dump["mirthbay_next_life_time"], "2026-12-24 06:00:00");
  EXPECT_EQ(dump["level_score_3"], "7");

  ASSERT_EQ(Run("delete mirthbay_num_coins"), 0) << Output();
  ASSERT_EQ(Run("dump"), 0);
  EXPECT_FALSE(nlohmann::json::parse(Output()).contains("mirthbay_num_coins"));
}

TEST_F(StoreCommandTest, AValueThatDoesNotFitItsKindIsRefusedAndNothingChanges) {
  ASSERT_EQ(Run("set mirthbay_num_lives 5"), 0);
  EXPECT_EQ(Run("set mirthbay_num_lives lots"), 2);
  EXPECT_NE(Output().find("not a 32-bit integer"), std::string::npos) << Output();
  // Well above 2147483647, the largest 32-bit integer.
  EXPECT_EQ(Run("set mirthbay_num_lives 99999999999"), 2);
  EXPECT_EQ(Run("set x 1 --type bool"), 105) << "CLI11 refuses an unknown type";
  ASSERT_EQ(Run("dump"), 0);
  // Comparing the whole object shows that the 5 survived and that the refused key x was not
  // created.
  EXPECT_EQ(nlohmann::json::parse(Output()), nlohmann::json({{"mirthbay_num_lives", 5}}));
}

}  // namespace
