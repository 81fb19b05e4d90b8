/*
 * Gives each preference test a private folder and removes it afterwards, even when the test took
 * permissions away. Cases that change privileges or limits run through `inChild`, which forks,
 * runs the body and sends its text back over a pipe. Inside it, `dropPrivileges` changes the user,
 * after the parent has handed over paths with `giveToChild`, and `describe` turns a store and its
 * log into text that can cross the pipe.
 */
#include "PrefsFixture.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace bh::test {

void PrefsFixture::SetUp() {
  // The process id and the test name keep test runs going on at the same time out of each other's
  // folders. Ids are reused, so a leftover folder is removed before the new one is made.
  folder = std::filesystem::temp_directory_path() / ("brimhollow-prefs-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  file = folder / "prefs.json";
}

void PrefsFixture::TearDown() {
  std::error_code ignored;
  // A read-only folder would stop an unprivileged user from deleting its contents, so owner rights
  // come back first, starting at the top so that the walk can enter. Links are skipped because
  // `permissions` follows them and would change the target, such as /dev/null.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
    if (!entry.is_symlink())
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
  std::filesystem::remove_all(folder, ignored);
}

std::string PrefsFixture::fileText(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string and no failure.
  std::ifstream input(path, std::ios::binary);
  std::stringstream content;
  content << input.rdbuf();
  return content.str();
}

void PrefsFixture::writeText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file when the
  // function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> PrefsFixture::namesStartingWith(const std::filesystem::path& folder,
                                                         const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string PrefsFixture::inChild(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& error) {
      report = std::string("exception ") + error.what();
    }
    // A pipe may take fewer bytes than offered, so the rest is sent in further rounds.
    for (std::size_t sent = 0; sent < report.size();) {
      const ssize_t step = ::write(channel[1], report.data() + sent, report.size() - sent);
      if (step <= 0) ::_exit(2);
      sent += static_cast<std::size_t>(step);
    }
    ::_exit(0);  // no test teardown, no leak report: the parent owns those
  }
  ::close(channel[1]);
  std::string report;
  char buffer[4096];
  // The loop ends when no write end is open, which is why the parent closed its own. Reading comes
  // before `waitpid`: a child with more text than the pipe holds would otherwise block while the
  // parent waits for it.
  for (ssize_t step; (step = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, step);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The failure is added to the text, so an exact comparison fails and shows the status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "\nchild failed with status " + std::to_string(status);
  return report;
}

bool PrefsFixture::dropPrivileges() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  // The order matters: once the user id is changed, the process may no longer change its groups.
  return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

void PrefsFixture::giveToChild(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "running as root, the permission cases need a user \"nobody\"";
  ASSERT_EQ(::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
}

std::string PrefsFixture::describe(const PreferenceStore& store, const LogCapture& log) {
  std::ostringstream text;
  text << "persistent " << store.persistent() << "\n";
  for (auto& [key, value] : store.values().ints) text << "int " << key << " " << value << "\n";
  for (auto& [key, value] : store.values().floats) text << "float " << key << " " << value << "\n";
  for (const std::string& line : log.errors()) text << "error " << line << "\n";
  return text.str();
}

}  // namespace bh::test
