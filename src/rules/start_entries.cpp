/*
 * Reads and checks the main window's START entries, turns stored minutes back into box text, and
 * restores the built-in settings. CheckStartEntries goes through the Issue topic, the Argument
 * topic, the Issue minutes and the Argument minutes in that order, filling one StartChecks as it
 * goes. At the first failure it records the fault and returns what it has stored so far. Minutes
 * are stored through StoredMinutes, with the format's default from FormatMinutes.
 */
#include "rules/start_entries.h"

#include "data/number_entry.h"
#include "data/pool_format.h"
#include "rules/test_format.h"

#include <algorithm>

namespace ixo {

std::int16_t StoredMinutes(std::int16_t entered, std::int16_t defaultMinutes)
{
    // Example: an entry of -5 stores defaultMinutes, which is 45 for a Classic Issue section.
    if (entered < 0)
        return defaultMinutes;
    if (entered == 0)
        return SettingsRecord::UnlimitedMinutes;
    // Example: an entry of 1500 stores 999, and 60 stays 60.
    return std::min(entered, MostMinutes);
}

QString MinutesText(std::int16_t minutes, const QString &builtIn)
{
    if (minutes >= 1 && minutes <= MostMinutes)
        return QString::number(minutes);
    // Unlimited shows as "0", which StoredMinutes reads back as unlimited, so the value survives a
    // round trip.
    if (minutes == SettingsRecord::UnlimitedMinutes)
        return QStringLiteral("0");
    return builtIn;
}

StartChecks CheckStartEntries(const StartEntries &entries, Skip skip, TestFormat format)
{
    StartChecks checks;
    // The lambda records the fault in checks and returns it, together with whatever the earlier
    // steps stored, which ends the checks.
    const auto fail = [&checks](TextId message, StartBox box) {
        checks.fault = StartFault{message, box};
        return checks;
    };

    if (!entries.issueRandom && skip != Skip::Issue) {
        const auto number = ParseNumberEntry(entries.issueTopic);
        if (!number)
            return fail(TextId::WrongIssueTopicNumber, StartBox::IssueTopic);
        // This is stored before the range check, so an entry of 0, or one above IssuePoolSize,
        // stays in the result next to the fault.
        checks.issueTopicNo = *number;
        if (*number < 1 || *number > IssuePoolSize)
            return fail(TextId::WrongIssueTopicNumber, StartBox::IssueTopic);
    } else {
        checks.issueTopicNo = 0;
    }

    if (!entries.argumentRandom && skip != Skip::Argument) {
        const auto number = ParseNumberEntry(entries.argumentTopic);
        if (!number)
            return fail(TextId::WrongArgumentTopicNumber, StartBox::ArgumentTopic);
        checks.argumentTopicNo = *number;
        if (*number < 1 || *number > ArgumentPoolSize)
            return fail(TextId::WrongArgumentTopicNumber, StartBox::ArgumentTopic);
    } else {
        checks.argumentTopicNo = 0;
    }

    // The minutes are checked even for a random topic; only a skipped section leaves them unset.
    if (skip != Skip::Issue) {
        const auto minutes = ParseNumberEntry(entries.issueMinutes);
        if (!minutes)
            return fail(TextId::WrongIssueTiming, StartBox::IssueMinutes);
        checks.issueMinutes = StoredMinutes(*minutes, FormatMinutes(format, SectionKind::Issue));
    }

    if (skip != Skip::Argument) {
        const auto minutes = ParseNumberEntry(entries.argumentMinutes);
        if (!minutes)
            return fail(TextId::WrongArgumentTiming, StartBox::ArgumentMinutes);
        checks.argumentMinutes = StoredMinutes(*minutes, FormatMinutes(format, SectionKind::Argument));
    }
    return checks;
}

void RestoreDefaultSettings(SettingsRecord &s, TestFormat format)
{
    s.setIssueRandom(false);
    s.setArgumentRandom(false);
    s.IssueMinutes = FormatMinutes(format, SectionKind::Issue);
    s.ArgumentMinutes = FormatMinutes(format, SectionKind::Argument);
    s.setIssueSort(false);
    s.setSkip(Skip::None);
    s.setWordCount(false);
    s.setQuickStart(false);
    s.setFullScreen(false);
    s.setRightClickMenu(false);
    s.setHotKeys(false);
    s.setSafeMode(true);
}

} // namespace ixo
