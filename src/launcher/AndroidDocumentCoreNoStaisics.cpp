/*
 * Creates the exit menu during construction, before the launcher can reach the stage.
 */
#include "launcher/AndroidDocumentCoreNoStaisics.h"

#include "framework/mobile/MenuExit.h"

AndroidDocumentCoreNoStaisics::AndroidDocumentCoreNoStaisics() : myMenuExit(std::make_shared<MenuExit>()) {}

AndroidDocumentCoreNoStaisics::~AndroidDocumentCoreNoStaisics() = default;
