#pragma once

#include "base/texts/language.h"

#include <gtest/gtest.h>

// Puts the program's default language back after each test, so that the
// language a test picks does not leak into the next one.
class TextsTest : public ::testing::Test {
protected:
    void TearDown() override { texts::load(texts::Locale{QStringLiteral("ar"), {}}); }

    static void use(const char* code) { texts::load(texts::Locale{QString::fromLatin1(code), {}}); }
};
