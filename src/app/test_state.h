#pragma once

#include "data/section_kind.h"
#include "data/settings.h"
#include "data/text_table.h"

#include <QString>

#include <cstdint>

namespace ixo {

// The globals that carry one practice test from the main window through the test screens to the Test
// Review. All zero when the program starts.
struct TestState
{
    std::int32_t LanguageOffset = 0;
    std::int16_t MinutesLeft = 0;
    std::int16_t SecondsLeft = 0;
    std::int16_t IssueTopicNo = 0;
    std::int16_t ArgumentTopicNo = 0;
    std::int32_t IssueWords = 0;
    std::int32_t ArgumentWords = 0;
    std::int32_t IssueElapsed = 0;
    std::int32_t ArgumentElapsed = 0;
    QString IssueEssay;
    QString ArgumentEssay;
    std::int16_t SavedWidth = 0;
    std::int16_t SavedHeight = 0;
    std::int16_t SavedRefreshRate = 0;
};

// The settings record held in memory for the whole run.
SettingsRecord &Settings();
// The state of the practice test.
TestState &State();

// Both back to all zero, and no full screen (program start; tests).
void ResetProgramState();

// The results of the sections (words, seconds used and essays) back to none. START calls it: a new practice
// test must not carry the essay of an earlier one into its Test Review and practice history through a section
// it never reaches (a test quit in Section 1 with the Argument topic chosen by number).
void ClearSectionResults();

// Stores the results of a section when it ends: the essay (line breaks as LF), its words and the seconds used.
void StoreSectionResult(SectionKind section, const QString &essay, std::int32_t elapsedSeconds);

// The text `id` in the current language: the table's entry at the English number plus LanguageOffset.
QString LoadText(TextId id);

// The language offset that a Language value selects: 1000 for Chinese, 0 for English and for any value the
// program never writes.
std::int32_t LanguageOffsetFor(std::int16_t language);

} // namespace ixo
