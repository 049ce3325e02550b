#pragma once

// What the polite-end test runs: the essay its driver types into a writing screen and the topics it uses.
// Shared by the driver and the test that checks the autosave left behind.

#include <QString>

namespace ixo::politetest {

inline constexpr int IssueTopicNo = 2;
inline constexpr int ArgumentTopicNo = 3;
inline const QString Essay = QStringLiteral("Typed in the last minute \u2014 and not yet saved.\nSecond line.");

} // namespace ixo::politetest
