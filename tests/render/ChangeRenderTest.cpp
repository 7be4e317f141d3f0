#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

// renderChanges() against render(): whatever it skips or copies, the frame it leaves must be the
// one a full drawing gives, and a frame with nothing changed must draw nothing at all.
using namespace pf;

namespace {

// A picture with detail everywhere, so that any misplaced copy shows.
ImagePtr pattern(int w, int h, std::uint32_t seed) {
  auto img = Image::create(w, h);
  auto* s = img->surface();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | (seed >> 24);
    }
  }
  return img;
}

// A small table: a background, a clipped list with a row scrolled out of sight, 20 turned
// cards, a glowing badge with a child, a tinted label, an input field and a video plane.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Bitmap> background;
  std::shared_ptr<DisplayObjectContainer> list, table, badge, tinted;
  std::shared_ptr<FilledRect> listRow, hiddenRow, badgeDot;
  std::vector<std::shared_ptr<Bitmap>> cards;
  std::shared_ptr<TextField> label, input;
  std::shared_ptr<ColorMatrixFilter> tint;
  std::shared_ptr<GlowFilter> glow;
  ImagePtr face = pattern(60, 84, 2), otherFace = pattern(60, 84, 3);

  Scene() {
    stage->videoPlane().frame = pattern(120, 240, 9);
    stage->videoPlane().viewport = {0, 0, 480, 960};
    stage->videoPlane().visible = true;
    background = std::make_shared<Bitmap>(pattern(480, 960, 1));
    background->alpha = 0.6;
    stage->addChild(background);

    list = std::make_shared<DisplayObjectContainer>();
    list->x = 20;
    list->y = 20;
    list->clipRect = Rect{0, 0, 200, 60};
    listRow = std::make_shared<FilledRect>(200, 30, 0x3366CC, 1, 6);
    list->addChild(listRow);
    auto outOfSight = std::make_shared<DisplayObjectContainer>();  // wholly outside the list's clip
    outOfSight->y = 400;
    outOfSight->clipRect = Rect{0, 0, 200, 30};
    hiddenRow = std::make_shared<FilledRect>(200, 30, 0xCC3333);
    outOfSight->addChild(hiddenRow);
    list->addChild(outOfSight);
    stage->addChild(list);

    table = std::make_shared<DisplayObjectContainer>();
    for (int i = 0; i < 20; ++i) {
      auto c = std::make_shared<Bitmap>(face);
      c->x = 60 + (i % 5) * 80;
      c->y = 150 + (i / 5) * 110;
      c->rotation = (i * 37) % 40 - 20;
      table->addChild(c);
      cards.push_back(c);
    }
    stage->addChild(table);

    badge = std::make_shared<DisplayObjectContainer>();
    badge->x = 380;
    badge->y = 700;
    badge->addChild(std::make_shared<Bitmap>(pattern(40, 40, 4)));
    badgeDot = std::make_shared<FilledRect>(10, 10, 0xFFFFFF, 1, 5);
    badgeDot->x = 30;
    badge->addChild(badgeDot);
    glow = std::make_shared<GlowFilter>();
    glow->color = 0xFFCC00;
    badge->filters.push_back(glow);
    stage->addChild(badge);

    tinted = std::make_shared<DisplayObjectContainer>();
    tint = std::make_shared<ColorMatrixFilter>();
    tint->m = ColorMatrixFilter::tint(0x00FF00, 0.3);
    tinted->filters.push_back(tint);
    label = std::make_shared<TextField>();
    TextFormat f;
    f.size = 24;
    f.color = 0xFFFFFF;
    label->setFormat(f);
    label->setBox(300, 40);
    label->setText("第 100 关 金币 9903");
    label->x = 40;
    label->y = 800;
    tinted->addChild(label);
    stage->addChild(tinted);

    input = std::make_shared<TextField>();
    input->input = true;
    input->setFormat(f);
    input->setBox(200, 36);
    input->x = 40;
    input->y = 860;
    input->background = true;
    input->backgroundColor = 0x202020;
    stage->addChild(input);
  }
};

// Every pixel of two frames, as 0xRRGGBB; the first difference, or nothing.
std::string firstDifference(const Renderer& a, const Renderer& b) {
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 480; ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.pixel(x, y)) +
               " instead of " + std::to_string(b.pixel(x, y));
  return {};
}

// Hands out one block of memory, again and again: an object made after the last one went lands
// where it lay, as the heap often does with an object freed and made again the same way.
template <class T>
struct OnePlace {
  using value_type = T;
  OnePlace() = default;
  template <class U>
  OnePlace(const OnePlace<U>&) {}
  T* allocate(std::size_t n) {
    if (used || n * sizeof(T) > sizeof(block)) throw std::bad_alloc();
    used = true;
    return reinterpret_cast<T*>(block);
  }
  void deallocate(T*, std::size_t) { used = false; }
  template <class U>
  bool operator==(const OnePlace<U>&) const { return true; }
  alignas(std::max_align_t) static inline unsigned char block[16384];
  static inline bool used = false;
};

class ChangeRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    changes = Renderer::createHeadless();
    full = Renderer::createHeadless();
    ASSERT_NE(changes, nullptr);
    ASSERT_NE(full, nullptr);
  }
  // The frame renderChanges() leaves, compared with a full drawing of the same scene.
  std::string frameMatchesFullDrawing() {
    full->render(*scene.stage);
    return firstDifference(*changes, *full);
  }
  Scene scene;
  std::unique_ptr<Renderer> changes, full;
};

}  // namespace

TEST_F(ChangeRenderTest, AFrameWithNothingChangedDrawsNothing) {
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_GT(changes->lastDraws(), 20);
  EXPECT_EQ(frameMatchesFullDrawing(), "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(changes->renderChanges(*scene.stage));
    EXPECT_EQ(changes->lastDraws(), 0);
  }
  // A lost picture is drawn again, though the scene stayed the same.
  changes->invalidate();
  EXPECT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(frameMatchesFullDrawing(), "");
}

TEST_F(ChangeRenderTest, EveryKindOfChangeIsDrawnInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const std::vector<Case> cases = {
      {"a card moves", [](Scene& s) { s.cards[7]->x += 3; }},
      {"a card turns", [](Scene& s) { s.cards[7]->rotation += 10; }},
      {"a card scales", [](Scene& s) { s.cards[7]->scaleY = 0.5; }},
      {"a card fades", [](Scene& s) { s.cards[19]->alpha = 0.3; }},
      {"a card hides", [](Scene& s) { s.cards[0]->visible = false; }},
      {"a card shows another face", [](Scene& s) { s.cards[3]->setImage(s.otherFace); }},
      {"a shared picture's pixels change", [](Scene& s) {
         SDL_FillRect(s.face->surface(), nullptr, 0xFF00FFFF);
         s.face->touch();
       }},
      {"a card is added", [](Scene& s) { s.table->addChild(std::make_shared<Bitmap>(s.otherFace)); }},
      {"a card is removed", [](Scene& s) { s.table->removeChild(s.cards[10].get()); }},
      // The first two cards overlap: the second now lies under the first.
      {"a card goes under the card it overlaps", [](Scene& s) { s.table->setChildIndex(s.cards[1].get(), 0); }},
      {"a card moves into another container", [](Scene& s) { s.badge->addChild(s.cards[4]); }},
      {"the background fades", [](Scene& s) { s.background->alpha = 0.2; }},
      {"the video shows a new frame", [](Scene& s) {
         SDL_FillRect(s.stage->videoPlane().frame->surface(), nullptr, 0xFF336699);
         s.stage->videoPlane().frame->touch();
       }},
      {"the video plane hides", [](Scene& s) { s.stage->videoPlane().visible = false; }},
      {"a list row changes colour", [](Scene& s) { s.listRow->color = 0xFF00FF; }},
      {"a list scrolls its clip", [](Scene& s) { s.list->clipRect = Rect{0, 0, 120, 20}; }},
      {"a row out of sight comes into the clip", [](Scene& s) { s.hiddenRow->parent()->y = 30; }},
      {"the glow grows", [](Scene& s) { s.glow->strength = 4; }},
      {"a child under the glow moves", [](Scene& s) { s.badgeDot->y = 25; }},
      {"the tint changes", [](Scene& s) { s.tint->m = ColorMatrixFilter::tint(0xFF0000, 0.6); }},
      {"the label's text changes", [](Scene& s) { s.label->setText("第 100 关 金币 9904"); }},
      {"the field's background is switched off", [](Scene& s) { s.input->background = false; }},
      {"the input field takes the focus", [](Scene& s) { s.stage->setFocus(s.input.get()); }},
      {"the stage fades", [](Scene& s) { s.stage->alpha = 0.5; }},
      {"the overlay shows something", [](Scene& s) {
         s.stage->overlay().addChild(std::make_shared<FilledRect>(100, 100, 0x00FF00, 0.5));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene = Scene();
    changes = Renderer::createHeadless();
    ASSERT_TRUE(changes->renderChanges(*scene.stage));
    // A few frames of the top card moving first, so that the lower part is held as a copy.
    for (int i = 0; i < 2; ++i) {
      scene.input->y += 1;
      ASSERT_TRUE(changes->renderChanges(*scene.stage));
    }
    ASSERT_FALSE(changes->renderChanges(*scene.stage));
    c.change(scene);
    EXPECT_TRUE(changes->renderChanges(*scene.stage));
    EXPECT_EQ(frameMatchesFullDrawing(), "");
    EXPECT_FALSE(changes->renderChanges(*scene.stage));
  }
}

TEST_F(ChangeRenderTest, AFrameDrawsOnlyWhereThePictureChanged) {
  auto flying = scene.cards[12];
  scene.table->setChildIndex(flying.get(), scene.table->numChildren() - 1);
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  const int everything = changes->lastDraws();
  for (int i = 0; i < 8; ++i) {
    flying->x += 7;
    flying->y -= 5;
    flying->rotation += 4;
    ASSERT_TRUE(changes->renderChanges(*scene.stage));
    ASSERT_EQ(frameMatchesFullDrawing(), "") << "frame " << i;
    // The background and the few cards under the card's old and new places, and the card.
    EXPECT_LE(changes->lastDraws(), everything / 3) << "frame " << i;
  }
  // A new text low in the drawing order draws what lies in its box, not the twenty cards.
  scene.label->setText("第 100 关 金币 9905");
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(frameMatchesFullDrawing(), "");
  EXPECT_LE(changes->lastDraws(), everything / 3);

  // A large window fading in over everything: once the part below it is held as a copy, its
  // frames draw the copy and the window.
  auto window = std::make_shared<FilledRect>(400, 600, 0x4060A0, 0.9, 20);
  window->x = 40;
  window->y = 150;
  window->alpha = 0.1;
  scene.stage->addChild(window);
  for (int i = 0; i < 5; ++i) {
    window->alpha += 0.15;
    ASSERT_TRUE(changes->renderChanges(*scene.stage));
    ASSERT_EQ(frameMatchesFullDrawing(), "") << "fade " << i;
    if (i > 0) {
      EXPECT_LE(changes->lastDraws(), 3) << "fade " << i;
    }
  }
  // A change under the copy is drawn from there, and the copy follows it.
  scene.cards[2]->x -= 4;
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(frameMatchesFullDrawing(), "");
  window->alpha = 0.5;
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(frameMatchesFullDrawing(), "");
}

TEST_F(ChangeRenderTest, AnObjectMadeWhereAnotherWentIsDrawn) {
  // Two gold labels built the same way, the second where the first lay once it went.
  auto gold = [](const char* text) {
    auto field = std::allocate_shared<TextField>(OnePlace<TextField>());
    TextFormat f;
    f.size = 30;
    f.color = 0xFFFF00;
    field->setFormat(f);
    field->setBox(200, 40);
    field->setText(text);
    field->x = 250;
    field->y = 40;
    return field;
  };
  auto label = gold("Gold 100");
  const void* place = label.get();
  scene.stage->addChild(label);
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  scene.stage->removeChild(label.get());
  label.reset();
  label = gold("Gold 999");
  ASSERT_EQ(static_cast<const void*>(label.get()), place);
  scene.stage->addChild(label);
  EXPECT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(frameMatchesFullDrawing(), "");
}

TEST_F(ChangeRenderTest, WhatTheCopyHoldsKeepsItsTexturesWhileNothingDrawsThem) {
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  for (int i = 0; i < 3; ++i) {
    scene.input->y += 1;
    ASSERT_TRUE(changes->renderChanges(*scene.stage));
  }
  const std::uint64_t made = changes->textures().created();
  // Long enough for textures nobody asks for to be dropped.
  for (std::uint64_t i = 0; i < 2 * TextureCache::kKeepDerivedFrames; ++i) {
    scene.input->y += (i % 2) ? 1 : -1;
    ASSERT_TRUE(changes->renderChanges(*scene.stage));
  }
  // Everything drawn again: the text, filtered copies and pictures come from the cache.
  scene.background->x = 1;
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(changes->textures().created(), made);
  EXPECT_EQ(frameMatchesFullDrawing(), "");
}

TEST_F(ChangeRenderTest, RedrawingEverythingDrawsEveryFrameInFull) {
  changes->setRedrawAll(true);
  ASSERT_TRUE(changes->renderChanges(*scene.stage));
  const int everything = changes->lastDraws();
  EXPECT_TRUE(changes->renderChanges(*scene.stage));
  EXPECT_EQ(changes->lastDraws(), everything);
  EXPECT_EQ(frameMatchesFullDrawing(), "");
}
