#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

using namespace pf;

namespace {

ImagePtr solid(int w, int h, std::uint32_t argb) {
  auto img = Image::create(w, h);
  SDL_FillRect(img->surface(), nullptr, argb);
  return img;
}

int red(std::uint32_t c) { return (c >> 16) & 0xFF; }
int green(std::uint32_t c) { return (c >> 8) & 0xFF; }
int blue(std::uint32_t c) { return c & 0xFF; }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::createHeadless();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->isWindow());
  }
  std::uint32_t at(int x, int y) { return renderer->pixel(x, y); }
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

}  // namespace

TEST_F(RenderTest, RectsWithAlphaAndRoundedCornersOverBlack) {
  stage->addChild(std::make_shared<FilledRect>(100, 100, 0xFF0000));
  auto half = std::make_shared<FilledRect>(100, 100, 0x0000FF, 0.5);
  half->x = 200;
  stage->addChild(half);
  auto faded = std::make_shared<FilledRect>(100, 100, 0x00FF00);
  faded->x = 200;
  faded->y = 200;
  faded->alpha = 0.5;
  auto holder = std::make_shared<DisplayObjectContainer>();
  holder->alpha = 0.5;  // alphas multiply down the tree
  holder->addChild(faded);
  stage->addChild(holder);
  auto round = std::make_shared<FilledRect>(100, 100, 0xFFFFFF, 1, 30);
  round->y = 400;
  stage->addChild(round);
  auto hidden = std::make_shared<FilledRect>(480, 960, 0xFFFFFF);
  hidden->visible = false;
  stage->addChild(hidden);
  renderer->render(*stage);

  EXPECT_EQ(at(50, 50), 0xFF0000u);
  EXPECT_NEAR(blue(at(250, 50)), 128, 2);
  EXPECT_NEAR(green(at(250, 250)), 64, 2);
  EXPECT_EQ(at(150, 150), 0u);
  EXPECT_EQ(at(50, 450), 0xFFFFFFu);
  EXPECT_EQ(at(1, 401), 0u);  // cut off by the rounded corner
  EXPECT_EQ(at(1, 450), 0xFFFFFFu);
}

TEST_F(RenderTest, RotatedAndScaledBitmapsLandWhereTheirTransformsSay) {
  auto img = solid(100, 20, 0xFF00FF00);
  auto bmp = std::make_shared<Bitmap>(img);
  bmp->x = 240;
  bmp->y = 300;
  bmp->rotation = 90;  // clockwise: x 220..240, y 300..400
  stage->addChild(bmp);
  auto holder = std::make_shared<DisplayObjectContainer>();
  holder->x = 400;
  holder->y = 600;
  holder->scaleX = holder->scaleY = 2;
  auto nested = std::make_shared<Bitmap>(solid(10, 10, 0xFFFF0000));
  nested->x = 5;  // 410..430 on the stage
  holder->addChild(nested);
  stage->addChild(holder);
  renderer->render(*stage);

  EXPECT_EQ(at(230, 350), 0x00FF00u);
  EXPECT_EQ(at(245, 350), 0u);
  EXPECT_EQ(at(230, 295), 0u);
  EXPECT_EQ(at(230, 405), 0u);
  EXPECT_EQ(at(420, 615), 0xFF0000u);
  EXPECT_EQ(at(405, 605), 0u);
  EXPECT_EQ(at(435, 605), 0u);
}

TEST_F(RenderTest, ColourMatricesOfAncestorsCombineAndAreCachedByValue) {
  auto holder = std::make_shared<DisplayObjectContainer>();
  auto bmp = std::make_shared<Bitmap>(solid(50, 50, 0xFFFF0000));
  holder->addChild(bmp);
  stage->addChild(holder);
  auto tint = std::make_shared<ColorMatrixFilter>();
  tint->m = ColorMatrixFilter::tint(0xFFFFFF, 1);
  holder->filters.push_back(tint);
  renderer->render(*stage);
  EXPECT_EQ(at(25, 25), 0xFFFFFFu);

  // A child's half tint to blue, then the parent's half tint to white.
  auto own = std::make_shared<ColorMatrixFilter>();
  own->m = ColorMatrixFilter::tint(0x0000FF, 0.5);
  bmp->filters.push_back(own);
  tint->m = ColorMatrixFilter::tint(0xFFFFFF, 0.5);
  renderer->render(*stage);
  std::uint32_t c = at(25, 25);
  EXPECT_NEAR(red(c), 191, 2);    // (255/2) / 2 + 127.5
  EXPECT_NEAR(green(c), 128, 2);  // 0 / 2 + 127.5
  EXPECT_NEAR(blue(c), 191, 2);

  std::uint64_t made = renderer->textures().created();
  renderer->render(*stage);
  renderer->render(*stage);
  EXPECT_EQ(renderer->textures().created(), made);  // nothing recomputed while the values stay
  tint->m = ColorMatrixFilter::tint(0xFFFFFF, 0.25);
  renderer->render(*stage);
  EXPECT_EQ(renderer->textures().created(), made + 1);
  own->m = ColorMatrixFilter::identity();
  tint->m = ColorMatrixFilter::identity();
  renderer->render(*stage);
  EXPECT_EQ(at(25, 25), 0xFF0000u);
}

TEST_F(RenderTest, GlowShowsAroundTheBitmapBehindIt) {
  auto bmp = std::make_shared<Bitmap>(solid(50, 50, 0xFF00FF00));
  bmp->x = 100;
  bmp->y = 100;
  auto glow = std::make_shared<GlowFilter>();
  glow->color = 0xFF0000;
  glow->blurX = glow->blurY = 10;
  glow->strength = 2;
  bmp->filters.push_back(glow);
  stage->addChild(bmp);
  renderer->render(*stage);
  EXPECT_GT(red(at(98, 125)), 100);
  EXPECT_EQ(green(at(98, 125)), 0);
  EXPECT_EQ(at(125, 125), 0x00FF00u);  // the picture itself stays on top
  EXPECT_EQ(at(80, 125), 0u);          // the glow fades within its blur
  std::uint64_t made = renderer->textures().created();
  glow->alpha = 0.5;  // alpha and colour are drawing values: no new mask
  glow->color = 0x0000FF;
  renderer->render(*stage);
  EXPECT_EQ(renderer->textures().created(), made);
  EXPECT_GT(blue(at(98, 125)), 30);
}

TEST_F(RenderTest, TextDrawsGlyphPixelsOverItsBackground) {
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = 40;
  f.color = 0xFFFFFF;
  t->setFormat(f);
  t->setBox(300, 60);
  t->background = true;
  t->backgroundColor = 0x0000FF;
  t->setText("中文测试");
  t->y = 500;
  stage->addChild(t);
  renderer->render(*stage);
  int text = 0, bg = 0;
  for (int y = 500; y < 560; ++y)
    for (int x = 0; x < 300; ++x) {
      std::uint32_t c = at(x, y);
      if (c == 0x0000FFu) ++bg;
      else if (red(c) > 200) ++text;
    }
  EXPECT_GT(text, 200);
  EXPECT_GT(bg, 300 * 60 / 2);
  EXPECT_EQ(at(10, 565), 0u);

  // Lines that start below a fixed box are not drawn.
  auto box = std::make_shared<TextField>();
  box->setFormat(f);
  box->setBox(300, 50);
  box->setText("中\n文\n字");
  box->y = 700;
  stage->addChild(box);
  renderer->render(*stage);
  auto brightRows = [&](int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < 60; ++x) n += red(at(x, y)) > 200;
    return n;
  };
  EXPECT_GT(brightRows(700, 750), 50);
  EXPECT_EQ(brightRows(760, 900), 0);
}

TEST_F(RenderTest, VideoPlaneBehindTheTreeAndOverlayOnTop) {
  stage->videoPlane().frame = solid(16, 16, 0xFF0000FF);
  stage->videoPlane().viewport = {0, 0, 240, 480};
  stage->videoPlane().visible = true;
  stage->addChild(std::make_shared<FilledRect>(50, 50, 0xFF0000));
  auto over = std::make_shared<FilledRect>(20, 20, 0x00FF00);
  stage->overlay().addChild(over);
  renderer->render(*stage);
  EXPECT_EQ(at(100, 100), 0x0000FFu);
  EXPECT_EQ(at(30, 30), 0xFF0000u);
  EXPECT_EQ(at(10, 10), 0x00FF00u);
  EXPECT_EQ(at(300, 600), 0u);
  // A new video frame of the same size replaces the old picture.
  SDL_FillRect(stage->videoPlane().frame->surface(), nullptr, 0xFFFFFF00);
  stage->videoPlane().frame->touch();
  renderer->render(*stage);
  EXPECT_EQ(at(100, 100), 0xFFFF00u);
}

TEST_F(RenderTest, ScreenshotReloadsAtStageSize) {
  auto r = std::make_shared<FilledRect>(10, 10, 0x123456);
  r->x = 470;
  r->y = 950;
  stage->addChild(r);
  renderer->render(*stage);
  auto path = std::filesystem::temp_directory_path() / ("pairfall_shot_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer->savePng(path.string()));
  auto img = Image::load(path.string());
  std::filesystem::remove(path);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width(), 480);
  EXPECT_EQ(img->height(), 960);
  EXPECT_EQ(img->pixel(475, 955), 0xFF123456u);
  EXPECT_EQ(img->pixel(5, 5), 0xFF000000u);
  EXPECT_FALSE(renderer->savePng("/nonexistent-dir/x.png"));
}

TEST_F(RenderTest, ClippedContainerShowsItsChildrenOnlyInsideTheClip) {
  // A 100 × 100 window at (100, 100) over a row crossing its bottom edge (triangles), a wide
  // picture crossing both side edges (the plain copy) and a nested window onto a turned picture.
  auto list = std::make_shared<DisplayObjectContainer>();
  list->x = 100;
  list->y = 100;
  list->clipRect = Rect{0, 0, 100, 100};
  stage->addChild(list);
  auto row = std::make_shared<FilledRect>(100, 150, 0xFF0000);
  row->y = 50;
  list->addChild(row);
  auto wide = std::make_shared<Bitmap>(solid(200, 30, 0xFF00FF00));
  wide->x = -50;
  wide->y = 10;
  list->addChild(wide);
  auto inner = std::make_shared<DisplayObjectContainer>();
  inner->x = 60;
  inner->clipRect = Rect{0, 0, 60, 8};  // reaches past the outer window on the right
  list->addChild(inner);
  auto turned = std::make_shared<Bitmap>(solid(100, 100, 0xFF0000FF));
  turned->x = 100;
  turned->y = -50;
  turned->rotation = 90;  // covers x 0..100, y -50..50 of the nested window
  inner->addChild(turned);
  auto after = std::make_shared<FilledRect>(50, 50, 0xFFFFFF);
  after->x = 300;
  after->y = 100;
  stage->addChild(after);
  // Text crossing the right and bottom edges of its own window (cached glyph textures).
  auto label = std::make_shared<DisplayObjectContainer>();
  label->x = 300;
  label->y = 400;
  label->clipRect = Rect{0, 0, 60, 30};
  stage->addChild(label);
  auto text = std::make_shared<TextField>();
  TextFormat f;
  f.size = 40;
  f.color = 0xFFFFFF;
  text->setFormat(f);
  text->setBox(300, 60);
  text->setText("中中中中");
  label->addChild(text);
  renderer->render(*stage);

  struct Case {
    int x, y;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {150, 199, 0xFF0000}, {150, 200, 0},  // the row at the bottom edge
      {100, 120, 0x00FF00}, {99, 120, 0},   // the picture at the left edge
      {199, 120, 0x00FF00}, {200, 120, 0},  // and at the right edge
      {170, 107, 0x0000FF}, {170, 108, 0},  // the nested window's bottom edge
      {160, 104, 0x0000FF}, {159, 104, 0},  // its left edge
      {199, 104, 0x0000FF}, {200, 104, 0},  // its right edge comes from the outer window
      {320, 120, 0xFFFFFF},                 // drawn after the clipped window: not clipped
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << "," << c.y;

  auto bright = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += red(at(x, y)) > 100;
    return n;
  };
  EXPECT_GT(bright(300, 400, 360, 430), 50);
  EXPECT_EQ(bright(360, 400, 480, 470), 0);
  EXPECT_EQ(bright(300, 430, 360, 470), 0);

  // Scrolled wholly out of its window, nothing of the row shows.
  row->y = 100;
  wide->y = 200;
  inner->visible = false;
  renderer->render(*stage);
  EXPECT_EQ(bright(100, 100, 200, 300), 0);
}

TEST_F(RenderTest, APictureFromAFileIsHeldOnceAndItsFilteredCopiesComeFromItsTexture) {
  auto path = std::filesystem::temp_directory_path() / ("pairfall_once_" + std::to_string(::getpid()) + ".png");
  {
    auto src = solid(300, 300, 0xFFCC2200);  // large enough for its faded copy to be baked
    ASSERT_EQ(IMG_SavePNG(src->surface(), path.string().c_str()), 0);
  }
  auto img = Image::load(path.string());
  ASSERT_NE(img, nullptr);
  auto bmp = std::make_shared<Bitmap>(img);
  stage->addChild(bmp);
  renderer->render(*stage);
  EXPECT_FALSE(img->hasPixels());  // the texture holds them now
  EXPECT_EQ(at(20, 20), 0xCC2200u);

  // A tinted copy is made from the texture's pixels; the file is not needed for it.
  std::filesystem::remove(path);
  auto tint = std::make_shared<ColorMatrixFilter>();
  tint->m = ColorMatrixFilter::tint(0x0000FF, 1);
  bmp->filters.push_back(tint);
  renderer->render(*stage);
  EXPECT_EQ(at(20, 20), 0x0000FFu);
  bmp->filters.clear();
  bmp->alpha = 0.5;  // a faded copy, made the same way
  renderer->render(*stage);
  EXPECT_NEAR(red(at(20, 20)), 0xCC / 2, 2);
  EXPECT_NEAR(green(at(20, 20)), 0x22 / 2, 2);
}
