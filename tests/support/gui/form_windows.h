#pragma once

#include "gui/credits_window.h"
#include "gui/first_title_window.h"
#include "gui/second_title_window.h"

#include <QTest>

#include <memory>

namespace tarnex::testing {

// Each of the program's windows, for tests that go over all three.
enum FormWindowKind { Credits, FirstTitle, SecondTitle };

// A new window of the kind, a configuration window with its defaults.
inline std::unique_ptr<FormWindow> formWindowOf(int kind)
{
    switch (kind) {
    case Credits:
        return std::make_unique<CreditsWindow>();
    case FirstTitle:
        return std::make_unique<FirstTitleWindow>();
    default:
        return std::make_unique<SecondTitleWindow>();
    }
}

// A data column "window" with one row for each window.
inline void addFormWindowRows()
{
    QTest::addColumn<int>("window");
    QTest::newRow("credits") << int(Credits);
    QTest::newRow("first title") << int(FirstTitle);
    QTest::newRow("second title") << int(SecondTitle);
}

} // namespace tarnex::testing
