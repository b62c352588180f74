/*
 * Exercises text resources loaded by path, at once or through requests that a later frame
 * completes, and the registry of object templates. The fixture writes a small tree on disk, points
 * the data directory at it and captures the log, so paths such as Levels/12 resolve against known
 * files. The frame tests add a ResourceSystem to an engine and step it to finish requests; with no
 * such system a request is done when it is returned. The template test clears the registry at both
 * ends, because the registry is static and would carry entries into other tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/resources/ResourceSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with a file just outside it that no resource path may reach.
class ResourcesTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's files. Tests of
    // one process share the path, so what an earlier one left is removed first.
    root = fs::temp_directory_path() / ("mirthbay-resources-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "Levels");
    Write(root / "secret.txt", "outside");
    // The first three bytes are a UTF-8 byte order mark. LoadText must drop it: the expected text
    // starts at "level".
    Write(root / "data" / "Levels" / "12.txt", "\xEF\xBB\xBFlevel twelve\nrow 1\n");
    Write(root / "data" / "Levels" / "13.txt", "level thirteen");
    dataDirectory.emplace((root / "data").string());
  }
  void TearDown() override {
    // The override ends before the folder it names is deleted.
    dataDirectory.reset();
    fs::remove_all(root);
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  fs::path root;
  // Optional because the scope needs the finished folder, which exists only once SetUp has run.
  std::optional<Resources::DataDirectoryScope> dataDirectory;
  CaptureSink log;
};

TEST_F(ResourcesTest, LoadsTextByResourcePath) {
  EXPECT_EQ(Resources::LoadText("Levels/12"), "level twelve\nrow 1\n");
  EXPECT_TRUE(Resources::Exists("Levels/13"));
  EXPECT_FALSE(Resources::Exists("Levels/99"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingOrNonFileResourceIsAnErrorNotACrash) {
  // A directory with the right name and extension: the path exists but has no text to read.
  fs::create_directories(root / "data" / "Levels" / "folder.txt");
  for (const char* path : {"Levels/99", "Levels/folder"}) {
    log.Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << path;
  }
}

TEST_F(ResourcesTest, PathsThatLeaveTheDataFolderAreRefused) {
  // With the .txt ending added, this names the real file outside the data folder, so a null result
  // cannot come from a missing file.
  const std::string absolute = (root / "secret").string();
  // The explicit length of 11 counts "Levels/12" (9), the null byte and the x. Without it the
  // string would end at the null and become the valid path Levels/12.
  for (const std::string& path :
       {std::string("../secret"), std::string("Levels/../../secret"), absolute, std::string(""),
        std::string("Levels//12"), std::string("./Levels/12"), std::string("Levels\\12"), std::string("Levels/12\n"),
        std::string("Levels/.."), std::string("Levels/12\0x", 11)}) {
    log.Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    // The word in the log tells a refused path from one that was merely not found.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << path;
  }
}

TEST_F(ResourcesTest, DataFolderDefaultsToTheEnvironment) {
  // Covers the fixture's own scope, which would otherwise still supply the directory.
  const Resources::DataDirectoryScope unset("");
  const char* fromEnv = std::getenv("MIRTHBAY_DATA_DIR");
  // A variable that is set but empty counts as not set.
  EXPECT_EQ(Resources::DataDirectory(), fromEnv && *fromEnv ? std::string(fromEnv) : std::string("data"));
}

TEST_F(ResourcesTest, AsyncLoadIsReadyOnTheNextFrameOnly) {
  Engine engine;
  engine.AddSystem<ResourceSystem>();
  auto found = Resources::LoadTextAsync("Levels/13");
  auto missing = Resources::LoadTextAsync("Levels/99");
  int completions = 0;
  found->OnCompleted([&](const TextRequest& request) {
    ++completions;
    EXPECT_EQ(request.Text(), "level thirteen");
  });
  EXPECT_FALSE(found->IsDone());
  EXPECT_EQ(completions, 0);

  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(found->IsDone());
  EXPECT_EQ(found->Text(), "level thirteen");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(missing->IsDone());
  // A failed load completes too, so IsDone does not mean success; the missing text does.
  EXPECT_EQ(missing->Text(), std::nullopt);

  // A listener added after the fact hears at once; the first one is not called again.
  bool late = false;
  found->OnCompleted([&](const TextRequest&) { late = true; });
  EXPECT_TRUE(late);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(completions, 1);
}

// A load asked for while a frame runs is not finished within that frame.
class AsyncLoader : public Component {
public:
  void Update() override {
    // Asks once. A second request on the next frame would replace the one being watched.
    if (!request) {
      request = Resources::LoadTextAsync("Levels/12");
      doneInFrameOfRequest = request->IsDone();
    }
  }
  std::shared_ptr<TextRequest> request;
  // Starts as true so that the test fails if Update never ran.
  bool doneInFrameOfRequest = true;
};

TEST_F(ResourcesTest, AsyncLoadFromAComponentFinishesOnALaterFrame) {
  Engine engine;
  engine.AddSystem<ResourceSystem>();
  auto& loader = GameObject::Create("loader")->AddComponent<AsyncLoader>();
  engine.Step(1.0f / 60.0f);
  ASSERT_NE(loader.request, nullptr);
  EXPECT_FALSE(loader.doneInFrameOfRequest);
  EXPECT_FALSE(loader.request->IsDone());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(loader.request->IsDone());
  EXPECT_EQ(loader.request->Text(), "level twelve\nrow 1\n");
}

TEST_F(ResourcesTest, AsyncLoadWithoutTheSystemFinishesAtOnce) {
  auto request = Resources::LoadTextAsync("Levels/13");
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "level thirteen");
}

TEST(TemplatesTest, TemplatesAreFoundByPathAndInstantiate) {
  Templates::Clear();
  Engine engine;
  Templates::Register("Popups/Win", Template{"", [](GameObject& root) { GameObject::Create("Title", &root); }});
  EXPECT_EQ(Templates::Find("Popups/Lose"), nullptr);
  const Template* win = Templates::Find("Popups/Win");
  ASSERT_NE(win, nullptr);
  // Win is the last part of the registered path, while the template named WinPopup further down
  // keeps its own name.
  EXPECT_EQ(win->Name, "Win");
  GameObject* popup = GameObject::Instantiate(*win);
  ASSERT_NE(popup, nullptr);
  // The one child is Title, so the build function ran on the new root.
  EXPECT_EQ(popup->ChildCount(), 1u);

  // Registering again replaces the template under that path.
  Templates::Register("Popups/Win", Template{"WinPopup", [](GameObject&) {}});
  EXPECT_EQ(Templates::Find("Popups/Win")->Name, "WinPopup");
  EXPECT_EQ(Templates::Paths(), std::vector<std::string>{"Popups/Win"});
  EXPECT_TRUE(Templates::Unregister("Popups/Win"));
  EXPECT_EQ(Templates::Find("Popups/Win"), nullptr);
  Templates::Clear();
}

}  // namespace
}  // namespace engine
