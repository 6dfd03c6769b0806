#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tavix/ItemOperations.h"
#include "tavix/performOperationOnItems.h"

using namespace Tavi;
namespace fs = std::filesystem;

// The paths whose lstat(2) or stat(2) fails with EIO, none when null, so
// that the checks which examine them can be shown to refuse rather than go
// ahead. The library's calls reach these through the dynamic linker.
const char* lstatFailsFor = nullptr;
const char* statFailsFor = nullptr;

extern "C" int lstat(const char* path, struct stat* status) noexcept {
  if (lstatFailsFor != nullptr && std::strcmp(path, lstatFailsFor) == 0) return errno = EIO, -1;
  static const auto next = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "lstat"));
  return next(path, status);
}

extern "C" int stat(const char* path, struct stat* status) noexcept {
  if (statFailsFor != nullptr && std::strcmp(path, statFailsFor) == 0) return errno = EIO, -1;
  static const auto next = reinterpret_cast<int (*)(const char*, struct stat*)>(dlsym(RTLD_NEXT, "stat"));
  return next(path, status);
}

namespace {

std::string contentOf(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream content;
  content << stream.rdbuf();
  return content.str();
}

// Every entry below folder with its kind and its content or link text, to
// show that an operation changed nothing.
std::vector<std::string> entriesBelow(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      entries.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      entries.push_back(name + "/");
    } else {
      entries.push_back(name + " = " + contentOf(entry.path()));
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string failedStep(const std::string& step) { return step + ": " + std::strerror(errno); }

bool writeFile(const char* name, const std::string& content) {
  std::ofstream file(name);
  file << content;
  file.close();
  return !file.fail();
}

// Makes the calling process one that can harm nothing but an empty tmpfs: as
// root it first becomes nobody, then it enters user and mount namespaces of
// its own, mounts a tmpfs over /tmp and makes that its root folder. Returns
// what failed, or "" once "/" is the empty tmpfs.
std::string enterThrowawayRoot() {
  if (geteuid() == 0) {
    const uid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
        setresuid(nobody, nobody, nobody) != 0) {
      return failedStep("becoming nobody");
    }
    // A changed uid makes /proc/self root's; nobody has to write its maps.
    if (prctl(PR_SET_DUMPABLE, 1) != 0) return failedStep("prctl");
  }
  const std::string uid = std::to_string(geteuid());
  const std::string gid = std::to_string(getegid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failedStep("unshare");
  if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") ||
      !writeFile("/proc/self/gid_map", "0 " + gid + " 1")) {
    return failedStep("mapping the ids");
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failedStep("private mounts");
  if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=0755") != 0) return failedStep("mounting the tmpfs");
  if (chroot("/tmp") != 0 || chdir("/") != 0) return failedStep("chroot");
  struct statfs root {};
  if (statfs("/", &root) != 0 || root.f_type != TMPFS_MAGIC || !fs::is_empty("/")) {
    return "the root folder is not the new empty tmpfs";
  }
  return "";
}

// Runs body in a throwaway root (above), writes what it reports went wrong,
// or what kept it from running, to standard error and ends the process: with
// status 0 when all went well. Called as the statement of a death test in the
// "threadsafe" style, so it runs in a fresh process of one thread, which the
// kernel asks of a process that makes a user namespace (a sanitizer's forked
// child has a thread of its own).
[[noreturn]] void reportFromThrowawayRoot(const std::function<std::string()>& body) {
  std::string report = enterThrowawayRoot();
  if (!report.empty()) {
    report = "throwaway root: " + report;
  } else {
    try {
      report = body();
    } catch (const std::exception& error) {
      report = std::string("uncaught: ") + error.what();
    }
  }
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
  _exit(report.empty() ? 0 : 1);
}

// A small tree in a private temporary folder:
//   a.txt "alpha", b.txt "beta", tree/one.txt, tree/sub/two.txt, locked/ (read-only) with kept.txt
// Tests that need the read-only folder check permissionsApply() first.
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavix-fm-test-XXXXXX";
    root = mkdtemp(pattern);
    write("a.txt", "alpha");
    write("b.txt", "beta");
    fs::create_directories(root / "tree" / "sub");
    write("tree/one.txt", "one");
    write("tree/sub/two.txt", "two");
    fs::create_directory(root / "locked");
    write("locked/kept.txt", "kept");
    chmod((root / "locked").c_str(), 0555);
    // Permission bits do not bind root; an immutable folder does.
    locked = geteuid() != 0 || setImmutable(root / "locked", true);
  }
  void TearDown() override {
    if (geteuid() == 0) setImmutable(root / "locked", false);
    chmod((root / "locked").c_str(), 0755);
    fs::remove_all(root);
  }
  static bool setImmutable(const fs::path& folder, bool on) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return done;
  }
  void write(const std::string& name, const std::string& content) { std::ofstream(root / name) << content; }
  std::string read(const std::string& name) { return contentOf(root / name); }
  std::string at(const std::string& name) { return (root / name).string(); }
  std::vector<std::string> snapshot() { return entriesBelow(root); }
  bool permissionsApply() const { return locked; }

  fs::path root;
  bool locked = false;
};

// Changes the current folder for one test and puts the old one back.
class InFolder {
 public:
  // previous is initialised before the body runs, so it holds the old folder and not the new one.
  explicit InFolder(const fs::path& folder) : previous(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous); }

 private:
  fs::path previous;
};

void expectSuccess(const OperationResult& result, const std::string& message) {
  EXPECT_TRUE(result.success) << result.detail;
  EXPECT_EQ(result.message, message);
  EXPECT_EQ(result.detail, "");
  EXPECT_EQ(result.code, 0);
}

// The detail carries the error's text, which varies with the cause, so it only has to be non-empty
// here; tests that care search it themselves.
void expectFailure(const OperationResult& result, const std::string& message) {
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message, message);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_EQ(result.code, 3);
}

}  // namespace

// Each temporary unique_ptr lives until its whole statement ends, so the cast pointer is still
// valid when compared. The last two checks pin the numeric values of the enum.
TEST(OperationFactory, MakesTheClassOfEachType) {
  EXPECT_NE(dynamic_cast<ListItemOperation*>(OperationFactory::create(ItemOperationType::List).get()), nullptr);
  EXPECT_NE(dynamic_cast<MoveItemOperation*>(OperationFactory::create(ItemOperationType::Move).get()), nullptr);
  EXPECT_NE(dynamic_cast<DeleteItemOperation*>(OperationFactory::create(ItemOperationType::Delete).get()), nullptr);
  EXPECT_NE(dynamic_cast<RenameItemOperation*>(OperationFactory::create(ItemOperationType::Rename).get()), nullptr);
  EXPECT_NE(dynamic_cast<DuplicateItemOperation*>(OperationFactory::create(ItemOperationType::Duplicate).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<SortItemOperation*>(OperationFactory::create(ItemOperationType::Sort).get()), nullptr);
  EXPECT_EQ(static_cast<int>(ItemOperationType::Move), 1);
  EXPECT_EQ(static_cast<int>(ItemOperationType::Sort), 5);
}

TEST(OperationFactory, RefusesUnknownTypes) {
  // 6 is the first value past Sort and -1 lies just below List.
  for (const int value : {6, -1, 100}) {
    try {
      OperationFactory::create(static_cast<ItemOperationType>(value));
      ADD_FAILURE() << value;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unsupported operation type");
    }
  }
}

TEST_F(Tree, UnsupportedTypeTouchesNoFile) {
  // The exception comes from the call itself, so no get() on a future is needed to see it.
  EXPECT_THROW(performOperationOnItems({at("a.txt")}, {at("moved.txt")}, static_cast<ItemOperationType>(6)),
               std::invalid_argument);
  EXPECT_TRUE(fs::exists(root / "a.txt"));
  EXPECT_FALSE(fs::exists(root / "moved.txt"));
}

TEST_F(Tree, PlaceholdersReportAndChangeNothing) {
  for (const auto& [type, message] : std::vector<std::pair<ItemOperationType, std::string>>{
           {ItemOperationType::Sort, "Sort operation is not implemented yet"},
           {ItemOperationType::List, "List operation is not implemented yet"}}) {
    const auto results = performOperationOnItems({at("a.txt"), at("tree")}, {at("x"), at("y")}, type).get();
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results) expectSuccess(result, message);
    EXPECT_EQ(read("a.txt"), "alpha");
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(root / "y"));
  }
}

TEST_F(Tree, EmptyBatchGivesAnEmptyList) {
  // The batch length follows the sources, so a target without a source produces no record.
  EXPECT_TRUE(performOperationOnItems({}, {at("x")}, ItemOperationType::Move).get().empty());
}

TEST_F(Tree, MoveBatchMixesSuccessesAndFailuresInItemOrder) {
  // The subfolder makes "full" non-empty; rename(2) would replace an empty folder and the fourth
  // move would succeed.
  fs::create_directories(root / "full" / "inside");
  // The items build on each other: b.txt replaces tree/one.txt first, and because the move of tree
  // then fails, the new content can still be read under tree at the end.
  const std::vector<std::string> sources = {at("a.txt"), at("missing"), at("b.txt"), at("tree"), at("locked/kept.txt")};
  const std::vector<std::string> targets = {at("moved.txt"), at("never"), at("tree/one.txt"), at("full"),
                                            at("out.txt")};
  auto future = performOperationOnItems(sources, targets, ItemOperationType::Move);
  const auto results = future.get();
  ASSERT_EQ(results.size(), 5u);
  expectSuccess(results[0], "Move successful");
  expectFailure(results[1], "Move failed");
  expectSuccess(results[2], "Move successful");  // an existing file is replaced
  expectFailure(results[3], "Move failed");      // a non-empty target folder
  if (permissionsApply()) {
    expectFailure(results[4], "Move failed");  // out of a read-only folder
    EXPECT_EQ(read("locked/kept.txt"), "kept");
  }
  EXPECT_EQ(read("moved.txt"), "alpha");
  EXPECT_EQ(read("tree/one.txt"), "beta");
  EXPECT_FALSE(fs::exists(root / "a.txt"));
  EXPECT_NE(results[1].detail.find("No such file or directory"), std::string::npos) << results[1].detail;
}

TEST_F(Tree, SourcesBeyondTheTargetsGetTheEmptyPath) {
  const auto results =
      performOperationOnItems({at("a.txt"), at("b.txt"), at("tree")}, {at("first.txt")}, ItemOperationType::Move).get();
  ASSERT_EQ(results.size(), 3u);
  expectSuccess(results[0], "Move successful");
  // Index 1 has no target, so b.txt is renamed to the empty path, which the system refuses, and
  // the file stays where it was.
  expectFailure(results[1], "Move failed");
  expectFailure(results[2], "Move failed");
  EXPECT_TRUE(fs::exists(root / "b.txt"));
}

TEST_F(Tree, RenameIsAMoveWithItsOwnTexts) {
  const auto results =
      performOperationOnItems({at("a.txt"), at("missing")}, {at("renamed.txt"), at("x")}, ItemOperationType::Rename)
          .get();
  expectSuccess(results[0], "Rename successful");
  expectFailure(results[1], "Rename failed");
  EXPECT_EQ(read("renamed.txt"), "alpha");
}

// One rename(2) of a link onto the file it leads to leaves a link to itself
// in place of the file, and one of a hard link onto another of the same file
// does nothing; both are refused as the same file, as mv refuses them.
TEST_F(Tree, MoveAndRenameRefuseTheSameFileUnderTwoNames) {
  write("precious", "PRECIOUS");
  fs::create_symlink("precious", root / "l");
  fs::create_directory(root / "sub");
  fs::create_symlink("../precious", root / "sub" / "l");
  fs::create_symlink("l", root / "chain");
  fs::create_hard_link(root / "precious", root / "hard");
  fs::create_directory_symlink("tree", root / "to-tree");
  for (const auto& [type, message] : std::vector<std::pair<ItemOperationType, std::string>>{
           {ItemOperationType::Move, "Move failed"}, {ItemOperationType::Rename, "Rename failed"}}) {
    for (const auto& [source, target] : std::vector<std::pair<std::string, std::string>>{
             {"l", "precious"},
             {"sub/l", "precious"},
             {"chain", "precious"},  // a link to a link to the file
             {"hard", "precious"},
             {"precious", "hard"},
             {"precious", "sub/../precious"},
             {"to-tree", "tree"},
         }) {
      SCOPED_TRACE(message + ": " + source + " onto " + target);
      const std::vector<std::string> before = snapshot();
      const auto results = performOperationOnItems({at(source)}, {at(target)}, type).get();
      ASSERT_EQ(results.size(), 1u);
      expectFailure(results[0], message);
      EXPECT_EQ(results[0].detail, at(source) + " and " + at(target) + " are the same file");
      EXPECT_EQ(snapshot(), before);
    }
  }
  // Two links to one file are two items; a file onto a link to it replaces
  // the link. Neither loses anything.
  fs::create_symlink("precious", root / "other-link");
  const auto results = performOperationOnItems({at("l"), at("precious")}, {at("other-link"), at("sub/l")},
                                               ItemOperationType::Move)
                           .get();
  expectSuccess(results.at(0), "Move successful");
  expectSuccess(results.at(1), "Move successful");
  EXPECT_EQ(fs::read_symlink(root / "other-link"), "precious");
  EXPECT_FALSE(fs::is_symlink(root / "sub" / "l"));
  EXPECT_EQ(read("sub/l"), "PRECIOUS");
  EXPECT_EQ(read("hard"), "PRECIOUS");
}

// A link onto the file it leads to is found by examining both; when that
// fails, the item is refused rather than moved.
TEST_F(Tree, MoveRefusesWhatItCannotExamine) {
  write("precious", "PRECIOUS");
  fs::create_symlink("precious", root / "l");
  const std::string link = at("l");
  const std::string file = at("precious");
  const std::string unknown = "cannot tell whether " + link + " and " + file + " are the same file: ";
  struct Case {
    const char* lstatFails;
    const char* statFails;
    std::string detail;
  };
  for (const Case& item : std::vector<Case>{
           {link.c_str(), nullptr, unknown + link + ": Input/output error"},
           {file.c_str(), nullptr, unknown + file + ": Input/output error"},
           {nullptr, link.c_str(), unknown + link + ": Input/output error"},
       }) {
    SCOPED_TRACE(item.detail);
    const std::vector<std::string> before = snapshot();
    lstatFailsFor = item.lstatFails;
    statFailsFor = item.statFails;
    const OperationResult result = MoveItemOperation().execute(link, file);
    lstatFailsFor = statFailsFor = nullptr;
    expectFailure(result, "Move failed");
    EXPECT_EQ(result.detail, item.detail);
    EXPECT_EQ(snapshot(), before);
  }
}

// The system calls would stop at the NUL and act on the shorter name.
TEST_F(Tree, PathsHoldingANulByteAreRefusedAndTouchNothing) {
  using namespace std::string_literals;
  struct Case {
    ItemOperationType type;
    std::string source, target, message;
  };
  for (const Case& item : std::vector<Case>{
           {ItemOperationType::Delete, at("a.txt") + "\0.bak"s, "", "Delete failed"},
           {ItemOperationType::Delete, at("tree") + "\0/sub"s, "", "Delete failed"},
           {ItemOperationType::Move, at("a.txt") + "\0.bak"s, at("moved.txt"), "Move failed"},
           {ItemOperationType::Move, at("a.txt"), at("b.txt") + "\0.bak"s, "Move failed"},
           {ItemOperationType::Rename, at("a.txt") + "\0.bak"s, at("renamed.txt"), "Rename failed"},
           {ItemOperationType::Rename, at("a.txt"), at("renamed.txt") + "\0x"s, "Rename failed"},
           {ItemOperationType::Duplicate, at("a.txt") + "\0.bak"s, at("copy.txt"), "Duplicate failed"},
           {ItemOperationType::Duplicate, at("tree") + "\0x"s, at("copy"), "Duplicate failed"},
           {ItemOperationType::Duplicate, at("a.txt"), at("copy.txt") + "\0.bak"s, "Duplicate failed"},
       }) {
    SCOPED_TRACE(item.message + " of " + std::to_string(item.source.size()) + "-byte source");
    const std::vector<std::string> before = snapshot();
    const auto results = performOperationOnItems({item.source}, {item.target}, item.type).get();
    ASSERT_EQ(results.size(), 1u);
    expectFailure(results[0], item.message);
    EXPECT_NE(results[0].detail.find("NUL byte"), std::string::npos) << results[0].detail;
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(Tree, DeleteRemovesTreesAndAcceptsMissingPaths) {
  fs::create_symlink(root / "b.txt", root / "link");
  // The single target pairs with tree. Delete ignores targets, so b.txt must survive both as that
  // target and as the file the link points to.
  const auto results = performOperationOnItems({at("tree"), at("missing"), at("link"), at("locked/kept.txt")},
                                               {at("b.txt")}, ItemOperationType::Delete)
                           .get();
  ASSERT_EQ(results.size(), 4u);
  expectSuccess(results[0], "Delete successful");
  expectSuccess(results[1], "Delete successful");
  expectSuccess(results[2], "Delete successful");
  EXPECT_FALSE(fs::exists(root / "tree"));
  // Asks about the link itself; exists() would follow it to b.txt.
  EXPECT_FALSE(fs::is_symlink(root / "link"));
  EXPECT_EQ(read("b.txt"), "beta");  // the link's target and the target path stay
  if (permissionsApply()) {
    expectFailure(results[3], "Delete failed");
    EXPECT_TRUE(fs::exists(root / "locked" / "kept.txt"));
  }
}

// With l -> ../outside, "l/" reaches the folder outside; only the link goes.
TEST_F(Tree, DeleteRemovesALinkSpelledAsAFolder) {
  fs::create_directories(root / "outside" / "inner");
  write("outside/inner/file.txt", "kept");
  for (const std::string spelling : {"links/l/", "links/l//", "links/l///"}) {
    fs::create_directory(root / "links");
    fs::create_directory_symlink("../outside", root / "links" / "l");
    const auto results = performOperationOnItems({at(spelling)}, {}, ItemOperationType::Delete).get();
    expectSuccess(results.at(0), "Delete successful");
    EXPECT_FALSE(fs::is_symlink(root / "links" / "l")) << spelling;
    EXPECT_EQ(read("outside/inner/file.txt"), "kept") << spelling;
    fs::remove_all(root / "links");
  }
  // A real folder spelled so is removed; a file spelled so is not a folder.
  const auto results = performOperationOnItems({at("tree/"), at("a.txt/")}, {}, ItemOperationType::Delete).get();
  expectSuccess(results.at(0), "Delete successful");
  EXPECT_FALSE(fs::exists(root / "tree"));
  expectFailure(results.at(1), "Delete failed");
  EXPECT_NE(results[1].detail.find("Not a directory"), std::string::npos) << results[1].detail;
  EXPECT_EQ(read("a.txt"), "alpha");
}

// "x/." and "x/.." name a folder by another name; removing what they reach
// would empty a folder the caller did not name.
TEST_F(Tree, DeleteRefusesPathsEndingInDotOrDotDot) {
  fs::create_directory(root / "links");
  fs::create_directory_symlink("../tree", root / "links" / "l");
  const InFolder inside(root / "tree" / "sub");
  for (const std::string& source : {at("links/l/."), at("links/l/./"), at("tree/sub/.."), at("tree/sub/../"),
                                   at("tree/."), std::string("."), std::string(".."), std::string("./")}) {
    const std::vector<std::string> before = snapshot();
    const auto results = performOperationOnItems({source}, {}, ItemOperationType::Delete).get();
    expectFailure(results.at(0), "Delete failed");
    EXPECT_NE(results[0].detail.find(source), std::string::npos) << results[0].detail;
    EXPECT_EQ(snapshot(), before) << source;
  }
}

// What went wrong with a Delete of source, in a throwaway root, that should
// be refused with detail and touch nothing, while lstat(2) of lstatFails and
// stat(2) of statFails fail; "" when nothing did.
std::string deleteRefused(const std::string& source, const std::string& detail, const char* lstatFails = nullptr,
                          const char* statFails = nullptr) {
  const std::vector<std::string> before = entriesBelow("/");
  lstatFailsFor = lstatFails;
  statFailsFor = statFails;
  const OperationResult result = DeleteItemOperation().execute(source, "");
  lstatFailsFor = statFailsFor = nullptr;
  std::string wrong;
  if (result.success || result.message != "Delete failed" || result.detail != detail || result.code != 3) {
    wrong += "\n" + source + ": " + result.message + " / " + result.detail;
  }
  if (entriesBelow("/") != before) wrong += "\n" + source + ": the tree changed";
  return wrong;
}

// Deletes every spelling of the root folder, expecting each to be refused
// with nothing touched, then the link /to-root, expecting only it to go.
// Returns what went wrong. Run only in a throwaway root.
std::string deleteEachSpellingOfTheRoot() {
  std::string wrong;
  const auto refused = [&wrong](const std::vector<std::pair<std::string, std::string>>& cases) {
    for (const auto& [source, detail] : cases) wrong += deleteRefused(source, detail);
  };
  fs::create_directories("/home/user");
  std::ofstream("/home/user/notes.txt") << "keep";
  std::ofstream("/top.txt") << "keep";
  fs::create_directory_symlink("/", "/to-root");
  fs::current_path("/home");
  const std::string root = "cannot delete the root folder /: ";
  const std::string dots = "cannot delete a path that ends in . or ..: ";
  refused({
      {"/", root + "/"},
      {"//", root + "//"},
      {"///", root + "///"},
      {"/to-root/", root + "/to-root/"},
      {"../to-root//", root + "../to-root//"},
      {"/.", dots + "/."},
      {"//.", dots + "//."},
      {"/./", dots + "/./"},
      {"/..", dots + "/.."},
      {"..", dots + ".."},
  });
  // The same folder as "/" under another name. A busy mount point would
  // stop a removal early, so this comes after the spellings above.
  fs::create_directories("/mnt/again");
  if (mount("/", "/mnt/again", nullptr, MS_BIND, nullptr) != 0) return failedStep("bind mount");
  refused({{"/mnt/again", root + "/mnt/again"}, {"/mnt/again/", root + "/mnt/again/"}});
  // The link itself is an item like any other: only it goes.
  const OperationResult result = DeleteItemOperation().execute("/to-root", "");
  if (!result.success || fs::is_symlink("/to-root")) wrong += "\n/to-root: " + result.detail;
  if (contentOf("/home/user/notes.txt") != "keep" || contentOf("/top.txt") != "keep") wrong += "\nfiles lost";
  return wrong;
}

// Deletes spellings of the root folder while lstat(2) of the item or stat(2)
// of "/" fails, expecting each to be refused with nothing touched. Returns
// what went wrong. Run only in a throwaway root.
std::string deleteTheRootWhileExaminingFails() {
  std::ofstream("/keep.txt") << "keep";
  fs::create_directory_symlink("/", "/to-root");
  fs::create_directories("/mnt/again");
  if (mount("/", "/mnt/again", nullptr, MS_BIND, nullptr) != 0) return failedStep("bind mount");
  const std::string root = "cannot delete the root folder /: ";
  struct Case {
    const char* lstatFails;
    const char* statFails;
    std::string source, detail;
  };
  std::string wrong;
  for (const Case& item : std::vector<Case>{
           {"/", "/", "/", root + "/"},  // slashes alone need no examining
           {"//", "/", "//", root + "//"},
           {"/to-root/", nullptr, "/to-root/", "cannot delete /to-root/: it cannot be examined: Input/output error"},
           {"/mnt/again", nullptr, "/mnt/again", "cannot delete /mnt/again: it cannot be examined: Input/output error"},
           {nullptr, "/", "/to-root/",
            "cannot delete /to-root/: the root folder / cannot be examined: Input/output error"},
           {nullptr, "/", "/mnt/again",
            "cannot delete /mnt/again: the root folder / cannot be examined: Input/output error"},
       }) {
    wrong += deleteRefused(item.source, item.detail, item.lstatFails, item.statFails);
  }
  return wrong;
}

// Removing what "/" reaches would remove all the caller may remove. Even a
// Delete that went ahead here could remove nothing but scratch files.
TEST(DeleteOfTheRootFolder, IsRefusedBeforeAnythingIsTouched) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(reportFromThrowawayRoot(deleteEachSpellingOfTheRoot), ::testing::ExitedWithCode(0), "");
}

// Whether an item is the root folder is never taken for no when it cannot be
// told.
TEST(DeleteOfTheRootFolder, IsRefusedWhenItCannotBeExamined) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(reportFromThrowawayRoot(deleteTheRootWhileExaminingFails), ::testing::ExitedWithCode(0), "");
}

TEST_F(Tree, DuplicateCopiesFilesAndTrees) {
  fs::create_directory(root / "into");
  // The third item copies a file onto an existing folder, so it lands inside as into/b.txt. The
  // fourth meets an existing file, and as no overwrite option is passed, b.txt keeps "beta".
  const auto results = performOperationOnItems({at("tree"), at("a.txt"), at("b.txt"), at("a.txt"), at("missing")},
                                               {at("copy"), at("a-copy.txt"), at("into"), at("b.txt"), at("x")},
                                               ItemOperationType::Duplicate)
                           .get();
  ASSERT_EQ(results.size(), 5u);
  expectSuccess(results[0], "Duplicate successful");
  expectSuccess(results[1], "Duplicate successful");
  expectSuccess(results[2], "Duplicate successful");
  expectFailure(results[3], "Duplicate failed");  // an existing file
  expectFailure(results[4], "Duplicate failed");
  EXPECT_EQ(read("copy/one.txt"), "one");
  EXPECT_EQ(read("copy/sub/two.txt"), "two");
  EXPECT_EQ(read("a-copy.txt"), "alpha");
  EXPECT_EQ(read("into/b.txt"), "beta");
  EXPECT_EQ(read("b.txt"), "beta");
  EXPECT_EQ(read("tree/one.txt"), "one");
}

TEST_F(Tree, DuplicateIntoAReadOnlyFolderFails) {
  if (!permissionsApply()) GTEST_SKIP() << "the folder cannot be made read-only for this user";
  const auto results = performOperationOnItems({at("a.txt")}, {at("locked/a.txt")}, ItemOperationType::Duplicate).get();
  expectFailure(results[0], "Duplicate failed");
}

TEST_F(Tree, DuplicateOfAFolderIntoItselfFails) {
  // In turn a new child, a path below an existing subfolder, the folder itself, and a path that
  // points inside only once its dots are resolved: tree/../tree/x becomes tree/x.
  for (const std::string target : {"tree/inner", "tree/sub/deeper", "tree", "tree/../tree/x"}) {
    DuplicateItemOperation operation;
    const OperationResult result = operation.execute(root / "tree", root / target);
    expectFailure(result, "Duplicate failed");
    // Shows that the inside check refused the copy, not some other file-system error.
    EXPECT_NE(result.detail.find("into itself"), std::string::npos) << target << ": " << result.detail;
  }
  EXPECT_FALSE(fs::exists(root / "tree" / "inner"));
  EXPECT_FALSE(fs::exists(root / "tree" / "x"));
  // A sibling whose name merely starts the same is fine.
  DuplicateItemOperation operation;
  // Paths are compared part by part, so "tree2" differs from "tree"; a plain string prefix test
  // would wrongly refuse this copy.
  expectSuccess(operation.execute(root / "tree", root / "tree2"), "Duplicate successful");
  EXPECT_EQ(read("tree2/sub/two.txt"), "two");
}

TEST_F(Tree, DuplicateIntoItselfFailsForRelativeTargets) {
  // Working inside the source: a relative target whose first part does not
  // exist yet still lies inside it.
  const InFolder inside(root / "tree");
  // Every pair resolves to tree/inner, with the source given as an absolute path, as "." and by
  // way of the parent folder.
  for (const auto& [source, target] : std::vector<std::pair<fs::path, fs::path>>{
           {root / "tree", "inner"}, {".", "inner"}, {".", "sub/../inner"}, {"../tree", "./inner"}}) {
    DuplicateItemOperation operation;
    const OperationResult result = operation.execute(source, target);
    expectFailure(result, "Duplicate failed");
    EXPECT_NE(result.detail.find("into itself"), std::string::npos) << source << " " << target << ": " << result.detail;
    EXPECT_FALSE(fs::exists(root / "tree" / "inner")) << source << " " << target;
  }
  // A relative target outside the source is copied as usual.
  DuplicateItemOperation operation;
  // From inside tree, "../outside" is a sibling of it directly under root.
  expectSuccess(operation.execute(".", "../outside"), "Duplicate successful");
  EXPECT_EQ(read("outside/sub/two.txt"), "two");
}

TEST_F(Tree, DuplicateOfAFolderOntoTheEmptyPathFails) {
  const auto results = performOperationOnItems({at("tree")}, {}, ItemOperationType::Duplicate).get();
  expectFailure(results.at(0), "Duplicate failed");
  // The inside check lets an empty target through, so the failure must come from the copy itself
  // and carry a different text.
  EXPECT_EQ(results[0].detail.find("into itself"), std::string::npos) << results[0].detail;
}

// A link back to a folder the copy came through would be followed without
// end; the source is refused before anything is written.
TEST_F(Tree, DuplicateRefusesAFolderWithALinkBackToAnAncestor) {
  fs::create_directory(root / "tree" / "other");
  for (const std::vector<std::pair<std::string, std::string>>& links :
       std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"tree/sub/up", ".."}},
           {{"tree/self", "."}},
           {{"tree/sub/top", "../.."}},  // the folder that holds the source
           {{"tree/sub/to-other", "../other"}, {"tree/other/to-sub", "../sub"}},
       }) {
    for (const auto& [link, text] : links) fs::create_directory_symlink(text, root / link);
    const std::string offending = links.back().first;
    const std::vector<std::string> before = snapshot();
    DuplicateItemOperation operation;
    const OperationResult result = operation.execute(root / "tree", root / "copy");
    expectFailure(result, "Duplicate failed");
    EXPECT_NE(result.detail.find("leads back"), std::string::npos) << offending << ": " << result.detail;
    EXPECT_FALSE(fs::exists(root / "copy")) << offending;
    EXPECT_EQ(snapshot(), before) << offending;
    for (const auto& [link, text] : links) fs::remove(root / link);
  }
  // A link elsewhere, also a link to a sibling folder, is still copied as the
  // folder it leads to.
  fs::create_directory_symlink("../sub", root / "tree" / "other" / "to-sub");
  // Not the read-only folder: the copy keeps its modes, and an ordinary user
  // could not fill a read-only copy.
  fs::create_directory(root / "beside");
  write("beside/kept.txt", "kept");
  fs::create_directory_symlink(root / "beside", root / "tree" / "outside");
  DuplicateItemOperation operation;
  expectSuccess(operation.execute(root / "tree", root / "copy"), "Duplicate successful");
  EXPECT_FALSE(fs::is_symlink(root / "copy" / "other" / "to-sub"));
  EXPECT_EQ(read("copy/other/to-sub/two.txt"), "two");
  EXPECT_EQ(read("copy/outside/kept.txt"), "kept");
}

// The copy follows links; one that leads to where the copy writes, the target
// or a folder above it, would copy the copy's own output again and again.
// The source is refused before anything is written, also when the target
// does not exist yet and the link leads nowhere until the copy makes it.
TEST_F(Tree, DuplicateRefusesALinkThatLeadsToTheTarget) {
  struct Case {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;
  };
  for (const Case& item : std::vector<Case>{
           {"to the target", {"src/a", "dst"}, {{"src/l", "../dst"}}, "dst"},
           {"to the target not made yet", {"src/a"}, {{"src/l", "../dst"}}, "dst"},
           {"to a folder above the target", {"src/a", "holder/dst"}, {{"src/l", "../holder"}}, "holder/dst"},
           {"above a target not made yet", {"src/a", "holder"}, {{"src/l", "../holder"}}, "holder/dst"},
           {"deeper down, absolute", {"src/a/b"}, {{"src/a/b/l", at("case/dst")}}, "dst"},
           {"through a link outside", {"src/a"}, {{"src/l", "../hop"}, {"hop", "dst"}}, "dst"},
           {"to a folder with a link to the target", {"src/a", "other"},
            {{"src/l", "../other"}, {"other/m", "../dst"}}, "dst"},
           {"with the target spelled otherwise", {"src/a", "dst"}, {{"src/l", "../dst"}}, "src/../dst/"},
       }) {
    SCOPED_TRACE(item.name);
    for (const std::string& folder : item.folders) fs::create_directories(root / "case" / folder);
    for (const auto& [link, text] : item.links) fs::create_directory_symlink(text, root / "case" / link);
    const std::vector<std::string> before = snapshot();
    const OperationResult result = DuplicateItemOperation().execute(root / "case" / "src", root / "case" / item.target);
    expectFailure(result, "Duplicate failed");
    EXPECT_NE(result.detail.find("into itself"), std::string::npos) << result.detail;
    EXPECT_EQ(snapshot(), before);
    fs::remove_all(root / "case");
  }
  // A link to a folder below the target is copied as that folder, once.
  fs::create_directories(root / "case" / "src" / "a");
  fs::create_directories(root / "case" / "dst" / "inner");
  write("case/dst/inner/file.txt", "inner");
  fs::create_directory_symlink("../dst/inner", root / "case" / "src" / "l");
  expectSuccess(DuplicateItemOperation().execute(root / "case" / "src", root / "case" / "dst"), "Duplicate successful");
  EXPECT_TRUE(fs::is_directory(root / "case" / "dst" / "a"));
  EXPECT_FALSE(fs::is_symlink(root / "case" / "dst" / "l"));
  EXPECT_EQ(read("case/dst/l/file.txt"), "inner");
}

// Each call finishes its copy before returning, so the copies run one after another; what can
// overlap is the four threads delivering the lists.
TEST_F(Tree, SeveralBatchesAtOnce) {
  std::vector<std::future<std::vector<OperationResult>>> futures;
  for (int i = 0; i < 4; ++i) {
    // Each batch gets its own target, dup0 to dup3, since a second copy onto the same file would
    // fail.
    futures.push_back(performOperationOnItems({at("a.txt")}, {at("dup" + std::to_string(i))}, ItemOperationType::Duplicate));
  }
  for (auto& future : futures) expectSuccess(future.get().at(0), "Duplicate successful");
}
