/*
 * Fills a help row and then sizes its field, in that order because the height is measured from the
 * new text.
 */
#include "game/layer/HelpLine.h"

#include "platform/display/TextField.h"

HelpLine::HelpLine() : ItemCore(symbolName) {}

void HelpLine::setItemData(const std::any& data) {
  const auto* text = std::any_cast<std::string>(&data);
  auto field = getTxt("txt");
  if (!text || !field) return;
  field->setText(*text);
  field->setBox(field->boxWidth(), field->textHeight() + 2 * pf::TextField::kGutter + kGap);
}
