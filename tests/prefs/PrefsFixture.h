#pragma once
// What the preference tests share: a fresh folder per test, file helpers, and a forked child for the
// cases that need another process, fewer privileges or a file size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TestWorld.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::test {

class PrefsFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static std::string fileText(const std::filesystem::path& path);
  static void writeText(const std::filesystem::path& path, const std::string& text);
  // Files whose name starts with `prefix` in `folder`, sorted.
  static std::vector<std::string> namesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

  // Runs `body` in a forked child and returns the text it returns; the test process keeps its
  // privileges, limits and locks whatever the child does.
  static std::string inChild(const std::function<std::string()>& body);
  // Root reads and writes past permission bits, so a child that must meet them becomes "nobody";
  // false when that is not possible. Unprivileged runs stay who they are.
  static bool dropPrivileges();
  // Hands `path` to the user the child becomes, so it may write there.
  static void giveToChild(const std::filesystem::path& path);
  // One line per value and per error line, and whether saves last.
  static std::string describe(const PreferenceStore& store, const LogCapture& log);

  std::filesystem::path folder;
  std::filesystem::path file;
  LogCapture log;
};

}  // namespace bh::test
