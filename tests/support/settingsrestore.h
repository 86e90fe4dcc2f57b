#pragma once

#include <gtest/gtest.h>

namespace support {

// Puts back after each test the settings a test program shares across its
// tests: the shop's decimals, the language (its texts, Qt's locale and the
// layout direction), the logged-in user and the rights' flags, and the
// preferences (the file in use and what it holds). What a test changes there
// then reaches no later test, so that no order of the tests changes a
// result. Taken once a suite's own set-up has run: what a suite sets for all
// its tests stays for each of them.
class SettingsRestore : public ::testing::EmptyTestEventListener {
public:
    SettingsRestore();
    ~SettingsRestore() override;
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    struct Taken;
    Taken* m_taken;
};

} // namespace support
