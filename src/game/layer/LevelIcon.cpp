/*
 * Turns one level record into a tile, open or locked, and passes a tap on to the controller's
 * price prompt with that same record. The button is shown only on an open level.
 */
#include "game/layer/LevelIcon.h"

#include "framework/display/ButtonClip.h"
#include "game/layer/GameLayer.h"

LevelIcon::LevelIcon() : ViewBody(symbolName) {
  addHandler("onPlay", [this] { onPlay(); });
  if (auto button = getMc("onPlay")) addMouseEvent(button);
}

void LevelIcon::setData(const std::shared_ptr<NextLevelDataParameter>& level) {
  levelData = level;
  if (!level) return;
  // Clip frames count from 1, so bigLevel 0 shows frame 1.
  if (auto bg = getMc("bgMc")) bg->gotoAndStop(level->bigLevel + 1);
  if (auto field = getTxt("levelTxt")) field->setText(std::to_string(level->getLevelID()));
  if (auto stars = getMc("starMc")) {
    stars->gotoAndStop(level->starLevel + 1);
    // Zero stars would land on frame 1, so the clip is hidden instead.
    stars->visible = level->starLevel > 0;
  }
  const bool open = level->isUnlock();
  if (auto button = getMc("onPlay")) button->visible = open;
  if (auto lock = getMc("lockMc")) lock->visible = !open;
  if (open) return;
  // Only the tile turns white: the number and the lock stay readable on it.
  ButtonClip::instance().disable(*this, getMc("bgMc"));
  if (auto field = getTxt("levelTxt")) {
    // The current format is changed and set again, so only the colour differs.
    pf::TextFormat format = field->format();
    format.color = kClosedNumberColor;
    field->setFormat(format);
  }
}

void LevelIcon::onPlay() { gameLayer().askToPlay(levelData); }
