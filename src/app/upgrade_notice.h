#pragma once

namespace app {

// Shows, while a company file of an earlier version is being brought up to date in a step
// that takes longer than a moment (its first stock totals), a small window saying so: the
// sign-in and company switch would otherwise seem to hang.
void installUpgradeNotice();

} // namespace app
