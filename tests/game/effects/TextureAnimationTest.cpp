// The flip-book's cells, its stop on the last cell and hiding, on a mesh and on particles; the
// scroll's wrap at both ends.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/EFX_AnimationUV.h"
#include "effects/EFX_AnimationUV2.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace bh::effects {
namespace {

// Drives the flip-book and the scroll one frame at a time and reads back the texture offset that
// the renderer draws with. A flip-book test builds its object, sets the sheet's size, runs the
// start frame and then counts frames, so elapsed time times the frame rate gives the expected
// cell. Mesh and particle renderers share one set of expectations because both are reached as a
// Renderer. The scroll test instead plants an offset close to a limit and lets one or two frames
// carry it across.
class TextureAnimationTest : public test::EffectsFixture {
protected:
  // A 4 × 2 sheet at 10 frames a second on a renderer of kind R, started in the frame this runs.
  template <class R>
  EFX_AnimationUV& flipBook(const std::string& name) {
    GameObject& object = GameObject::create(name);
    object.addComponent<R>();
    EFX_AnimationUV& book = object.addComponent<EFX_AnimationUV>();
    // The tile counts go in before the first frame, since that frame already shows the first cell
    // at the sheet's scale.
    book.uvAnimationTileX = 4;
    book.uvAnimationTileY = 2;
    world.frame(frameTime);
    return book;
  }
  // Reads through the Renderer base type, so the same helper serves a MeshRenderer and a
  // ParticleSystem.
  static Vector2 offsetOf(const Component& component) {
    return component.getComponent<Renderer>()->drawnMaterial().getTextureOffset("_MainTex");
  }
  // Frames of 1/60 s after the start frame: n of them reach n / 60 s of animation.
  void after(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(frameTime);
  }
};

TEST_F(TextureAnimationTest, AFourByTwoSheetRunsAlongTheTopRowFirstAndStopsOnItsLastCell) {
  for (const bool particles : {false, true}) {
    SCOPED_TRACE(particles ? "particles" : "mesh");
    EFX_AnimationUV& book = particles ? flipBook<ParticleSystem>("Sheet") : flipBook<MeshRenderer>("Sheet");
    // Set after the start frame, so the flag has to be read when the sheet stops, not when it
    // starts.
    book.Hidewhenstopplaying = true;
    Renderer& renderer = *book.getComponent<Renderer>();
    // Texture y runs upwards: the top row of two begins at 0.5 and the bottom row at 0.
    EXPECT_EQ(offsetOf(book), Vector2(0, 0.5f)) << "the first cell at the top left";
    EXPECT_EQ(renderer.drawnMaterial().getTextureScale("_MainTex"), Vector2(0.25f, 0.5f));
    after(7);  // 0.117 s
    EXPECT_EQ(book.index, 1);
    EXPECT_EQ(offsetOf(book), Vector2(0.25f, 0.5f));
    after(18);  // 0.417 s
    // 25 frames at 10 cells a second give 4.17, so index 4: column 0 of the second row.
    EXPECT_EQ(book.index, 4);
    EXPECT_EQ(offsetOf(book), Vector2(0, 0)) << "the first cell of the bottom row";
    after(12);  // 0.617 s
    EXPECT_TRUE(book.play);
    EXPECT_TRUE(renderer.enabled());
    after(6);  // 0.717 s: the eighth cell
    EXPECT_EQ(book.index, 7);
    EXPECT_FALSE(book.play);
    EXPECT_FALSE(renderer.enabled());
    EXPECT_EQ(offsetOf(book), Vector2(0.75f, 0));
    after(12);
    // 55 frames give 9.17. The index runs past 7, so the drawn cell must be held back separately
    // from the count.
    EXPECT_EQ(book.index, 9) << "the index still counts";
    EXPECT_EQ(offsetOf(book), Vector2(0.75f, 0)) << "the picture stays on the last cell";
    destroy(book.gameObject());
    world.frame(frameTime);
  }
}

TEST_F(TextureAnimationTest, ALoopingSheetStartsOverAndStaysShown) {
  EFX_AnimationUV& book = flipBook<MeshRenderer>("Loop");
  book.loop = true;
  book.Hidewhenstopplaying = true;
  // The same 55 frames that give 9 without looping give 9 - 8 = 1 here.
  after(55);  // 0.917 s: the index wraps past the eighth cell
  EXPECT_EQ(book.index, 1);
  EXPECT_TRUE(book.play);
  EXPECT_TRUE(book.getComponent<Renderer>()->enabled());
  EXPECT_EQ(offsetOf(book), Vector2(0.25f, 0.5f));

  EFX_AnimationUV& shown = flipBook<MeshRenderer>("Shown");
  // 50 frames give index 8, one past the last cell, enough for a sheet without loop to stop.
  after(50);
  EXPECT_FALSE(shown.play);
  EXPECT_TRUE(shown.getComponent<Renderer>()->enabled()) << "stopped, but not asked to hide";
}

TEST_F(TextureAnimationTest, AScrollWrapsAboveOneToZeroAndBelowZeroToOne) {
  GameObject& beam = GameObject::create("Beam");
  MeshRenderer& renderer = beam.addComponent<MeshRenderer>();
  EFX_AnimationUV2& scroll = beam.addComponent<EFX_AnimationUV2>();
  renderer.material().setTextureOffset("_MainTex", {0.99f, 0.3f});
  world.frame(frameTime);
  EXPECT_NEAR(offsetOf(scroll).x, 0.99f + 0.5f * frameTime, 1e-5);
  // The offset goes from about 0.9983 to 1.0067, and the excess is dropped rather than carried
  // over, which allows an exact comparison.
  world.frame(frameTime);
  EXPECT_EQ(offsetOf(scroll), Vector2(0, 0.3f)) << "just above 1 becomes 0; y stays";
  // 60 frames of 0.5 / 60 add up to 0.5 from the zero just reached; the tolerance covers the
  // rounding of the sums.
  after(60);
  EXPECT_NEAR(offsetOf(scroll).x, 0.5f, 1e-3);

  scroll.speed = -0.5f;
  renderer.material().setTextureOffset("_MainTex", {0.005f, 0.3f});
  // One frame moves x by -0.0083, from 0.005 to about -0.0033.
  world.frame(frameTime);
  EXPECT_EQ(offsetOf(scroll), Vector2(1, 0.3f)) << "below 0 becomes 1";
}

TEST_F(TextureAnimationTest, ASheetWithoutCellsOrARunawayCountShowsNothingAndGoesOn) {
  struct Case {
    std::int32_t tilesX, tilesY;
    float framesPerSecond;
    bool shows;
  };
  // -2 × -2 has a positive product, so each side needs its own check. 65536 × 65536 is 2^32, which
  // does not fit in 32 bits, and 1e30 frames a second soon passes the range of a 32-bit index.
  for (const Case& c : {Case{0, 2, 10, false}, Case{4, 0, 10, false}, Case{-2, -2, 10, false},
                        Case{65536, 65536, 10, true}, Case{4, 2, 1e30f, true}}) {
    SCOPED_TRACE(testing::Message() << c.tilesX << " x " << c.tilesY << " at " << c.framesPerSecond);
    GameObject& object = GameObject::create("Odd");
    object.addComponent<MeshRenderer>();
    EFX_AnimationUV& book = object.addComponent<EFX_AnimationUV>();
    book.uvAnimationTileX = c.tilesX;
    book.uvAnimationTileY = c.tilesY;
    book.framesPerSecond = c.framesPerSecond;
    after(3);
    // A material of its own is the sign that the step wrote to the renderer; a sheet without cells
    // must leave it untouched.
    EXPECT_EQ(object.getComponent<MeshRenderer>()->hasOwnMaterial(), c.shows);
    EXPECT_GE(book.index, 0);
    destroy(object);
  }
  EXPECT_TRUE(world.log().errors().empty());
}

// The log line carries the object's name, so the bare object can be found from the message.
TEST_F(TextureAnimationTest, WithoutARendererTheStepStopsAndIsLogged) {
  make<EFX_AnimationUV2>("Bare");
  world.frame(frameTime);
  EXPECT_TRUE(world.log().contains("'Bare' has no renderer"));
}

}  // namespace
}  // namespace bh::effects
