#pragma once

// The master and document tests' fixture and screen driver, from the shared test support.
#include "support/company_fixture.h"
#include "support/screen_driver.h"

namespace mastertest {
using test::clickInMenu;
using test::press;
using test::saveScreenshot;
using test::typeText;
} // namespace mastertest
