// Baking from level files: which objects count, and the cache that spares a reload its bake.
#include <unistd.h>

#include <fstream>

#include "NavLevel.h"
#include "platform/nav/NavWorld.h"

namespace bh {
namespace {

// A level file: a static floor and wall, a crate that is not static, a walker.
std::string levelFile(float cellSize) {
  // The raw string is split so the cell size can be spliced in, which lets a test change a bake
  // setting without touching the geometry. The crate has no "static" entry and so must stay out of
  // the bake.
  return R"({ "objects": [
    { "name": "Level", "components": [ { "type": "NavMeshSurface", "fields": { "cellSize": )" +
         std::to_string(cellSize) + R"( } } ],
      "children": [
        { "name": "Floor", "static": true, "transform": { "position": [0, -0.5, 0] },
          "components": [ { "type": "NavMeshBox", "fields": { "size": [30, 1, 30] } } ] },
        { "name": "Wall", "static": true, "transform": { "position": [0, 1.5, 0] },
          "components": [ { "type": "NavMeshBox", "fields": { "size": [1, 3, 20] } } ] },
        { "name": "Crate", "transform": { "position": [5, 0.5, 5] },
          "components": [ { "type": "NavMeshBox" } ] }
      ] },
    { "name": "Walker", "transform": { "position": [-5, 0, 0] },
      "components": [ { "type": "NavMeshAgent", "fields": { "speed": 5, "stoppingDistance": 1 } } ] }
  ] })";
}

class NavMeshCacheTest : public ::testing::Test {
protected:
  NavMeshCacheTest() {
    // The process id and test name keep test runs going on at the same time out of each other's
    // folders. Clearing the folder first matters because a leftover cache file would change the
    // build counts.
    root = std::filesystem::temp_directory_path() / ("bh-navcache-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "assets" / "scenes");
    writeLevel(0.25f);
  }
  ~NavMeshCacheTest() override { std::filesystem::remove_all(root); }

  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a level load reads it.
  void writeLevel(float cellSize) { std::ofstream(root / "assets" / "scenes" / "Level.json") << levelFile(cellSize); }

  // A fresh engine, as a new run of the game would have, sharing the cache folder.
  struct Run {
    // The cache folder is set before any level is loaded, so the first bake already goes through
    // it.
    explicit Run(const std::filesystem::path& root) : world({"Level"}, root / "assets") {
      navigation = &test::addNavigation(world.engine());
      navigation->setCacheFolder(root / "navmeshes");
    }
    // Shows that the mesh can be walked, not just that it loaded. The 400 frames make 8 seconds,
    // or 40 units at speed 5, while the way round the wall's end at z = 10 is roughly 23.
    bool walkerArrives() {
      auto* agent = GameObject::find("Walker")->getComponent<NavMeshAgent>();
      agent->setDestination({5, 0, 0});
      for (int i = 0; i < 400; ++i) world.frame(0.02f);
      return agent->remainingDistance() <= agent->stoppingDistance + 0.1f;
    }
    test::TestWorld world;
    NavigationSystem* navigation;
  };

  std::filesystem::path root;
};

TEST_F(NavMeshCacheTest, OnlyActiveStaticSourcesBelowTheSurfaceAreBaked) {
  test::TestWorld world;
  GameObject& level = GameObject::create("Level");
  test::addBox(level.transform(), "Floor", {0, 0, 0}, {10, 1, 10});
  test::addBox(level.transform(), "Crate", {0, 1, 0}, {1, 1, 1}, false);
  test::addBox(level.transform(), "Hidden", {3, 1, 0}, {1, 1, 1}).setActive(false);
  // A source below another source counts too, so the search must go on past the ramp to its child.
  GameObject& nested = test::addBox(level.transform(), "Ramp", {0, 0, 6}, {2, 1, 2});
  test::addBox(nested.transform(), "RampTop", {0, 1, 0}, {1, 1, 1});
  test::addBox(GameObject::create("Elsewhere").transform(), "Other", {0, 0, 0}, {1, 1, 1});
  // A box is 6 faces of 2 triangles, so three boxes give 36. The crate is not static, Hidden is
  // inactive and Other lies outside the level.
  EXPECT_EQ(NavMeshSurface::collectGeometry(level).triangleCount(), 3u * 12u);  // Floor, Ramp, RampTop
}

TEST_F(NavMeshCacheTest, AReloadReusesTheMeshAndANewRunReadsItFromTheFolder) {
  {
    // The inner scope destroys the first engine before the second starts, so nothing but the
    // folder can carry the mesh across.
    Run first(root);
    ASSERT_TRUE(first.world.scenes().loadNow("Level"));
    EXPECT_EQ(first.navigation->cache().buildCount(), 1);
    ASSERT_TRUE(first.world.scenes().loadNow("Level"));  // the level restarts
    EXPECT_EQ(first.navigation->cache().buildCount(), 1);
    EXPECT_TRUE(first.walkerArrives());
  }
  Run second(root);
  ASSERT_TRUE(second.world.scenes().loadNow("Level"));
  // No build and one folder load together show that the mesh came from disk.
  EXPECT_EQ(second.navigation->cache().buildCount(), 0);
  EXPECT_EQ(second.navigation->cache().folderLoadCount(), 1);
  EXPECT_TRUE(second.walkerArrives());
}

TEST_F(NavMeshCacheTest, ChangedSettingsBakeAgain) {
  Run run(root);
  ASSERT_TRUE(run.world.scenes().loadNow("Level"));
  writeLevel(0.3f);
  // Drops the level file as read earlier; otherwise the second load could see the old cell size
  // and the test would prove nothing.
  run.world.assets().clearCache();
  ASSERT_TRUE(run.world.scenes().loadNow("Level"));
  EXPECT_EQ(run.navigation->cache().buildCount(), 2);
}

TEST_F(NavMeshCacheTest, ADamagedCacheFileIsBakedAgainNotTrusted) {
  { Run(root).world.scenes().loadNow("Level"); }
  // The run above has baked one level, so the first entry in the folder is taken as its cache
  // file.
  auto files = std::filesystem::directory_iterator(root / "navmeshes");
  const std::filesystem::path file = files->path();
  // Both sizes are worked out before the loop cuts anything, so the first is half of the intact
  // file and the second is an empty one.
  for (const auto size : {std::filesystem::file_size(file) / 2, std::uintmax_t{0}}) {
    std::filesystem::resize_file(file, size);
    Run run(root);
    ASSERT_TRUE(run.world.scenes().loadNow("Level"));
    EXPECT_EQ(run.navigation->cache().buildCount(), 1) << "file cut to " << size;
    EXPECT_TRUE(run.world.log().contains("damaged or out of date"));
    EXPECT_TRUE(run.walkerArrives());
  }
  {  // flipped bytes in the middle of the tile, length intact
    // Loads once more so that a complete file is in place before its bytes are changed.
    Run(root).world.scenes().loadNow("Level");
  }
  {
    // Opening for both reading and writing keeps the contents, where writing alone would truncate
    // the file. The four bytes replace others in place, so a check of the length can't notice and
    // the content itself has to be checked.
    std::fstream edit(file, std::ios::in | std::ios::out | std::ios::binary);
    edit.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
    edit.write("\xff\xff\xff\xff", 4);
  }
  Run run(root);
  ASSERT_TRUE(run.world.scenes().loadNow("Level"));
  EXPECT_EQ(run.navigation->cache().buildCount(), 1);
}

TEST_F(NavMeshCacheTest, ALevelWithoutStaticGeometryReportsIt) {
  test::TestWorld world;
  test::addNavigation(world.engine());
  GameObject& level = GameObject::create("Empty");
  test::addBox(level.transform(), "Crate", {0, 0, 0}, {4, 1, 4}, false);
  // The surface is added last because it bakes as it is added. Comparing the whole error list also
  // catches a message reported twice.
  level.addComponent<NavMeshSurface>();
  EXPECT_EQ(world.log().errors(),
            std::vector<std::string>{
                "NavMeshSurface on 'Empty': no navigation mesh: there is no static navigation geometry"});
  EXPECT_FALSE(level.scene().service<NavWorld>().hasMesh());
}

}  // namespace
}  // namespace bh
