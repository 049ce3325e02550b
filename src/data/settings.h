#pragma once

#include "data/atomic_file.h"
#include "data/file_error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace ixo {

// Which section START leaves out: SkipSection.
enum class Skip : std::int16_t { None = 0, Issue = 1, Argument = 2 };

// How the writing screens show the word count while the candidate writes.
enum class WordCountMode { Hidden, Manual, Auto };

// The 30-byte settings record, record 1 of conf.dat: 15 signed 16-bit little-endian fields, stored as they
// stand. The program reads and changes them through the typed accessors below. A flag holds -1 for on and 0
// for off; a hand-edited file may hold any other value, which the record keeps until that setting is changed.
struct SettingsRecord
{
    std::int16_t Language = 0;
    std::int16_t Spare = 0;
    std::int16_t IssueRandom = 0;
    std::int16_t ArgumentRandom = 0;
    std::int16_t IssueMinutes = 0; // -1: unlimited
    std::int16_t ArgumentMinutes = 0;
    std::int16_t IssueSort = 0;
    std::int16_t SkipSection = 0;
    std::int16_t WordCount = 0;
    std::int16_t QuickStart = 0;
    std::int16_t FullScreen = 0;
    std::int16_t RightClickMenu = 0;
    std::int16_t HotKeys = 0;
    std::int16_t SafeMode = 0;
    std::int16_t ShowWordsAuto = 0;

    static constexpr int ByteSize = 30;
    static constexpr std::int16_t FlagOn = -1;
    static constexpr std::int16_t FlagOff = 0;
    static constexpr std::int16_t UnlimitedMinutes = -1;

    static constexpr std::int16_t flag(bool on) { return on ? FlagOn : FlagOff; }

    // A flag counts as on only when it holds -1.
    bool issueRandom() const { return IssueRandom == FlagOn; }
    bool argumentRandom() const { return ArgumentRandom == FlagOn; }
    bool issueSort() const { return IssueSort == FlagOn; }
    bool wordCount() const { return WordCount == FlagOn; }
    bool quickStart() const { return QuickStart == FlagOn; }
    bool fullScreen() const { return FullScreen == FlagOn; }
    bool hotKeys() const { return HotKeys == FlagOn; }
    bool safeMode() const { return SafeMode == FlagOn; }
    bool showWordsAuto() const { return ShowWordsAuto == FlagOn; }
    // The one exception: the essay box's right-click menu counts as off only when the flag holds 0.
    bool rightClickMenu() const { return RightClickMenu != FlagOff; }
    // What the Advanced Options dialog shows: checked only when the flag holds -1.
    bool rightClickMenuChecked() const { return RightClickMenu == FlagOn; }

    void setIssueRandom(bool on) { IssueRandom = flag(on); }
    void setArgumentRandom(bool on) { ArgumentRandom = flag(on); }
    void setIssueSort(bool on) { IssueSort = flag(on); }
    void setWordCount(bool on) { WordCount = flag(on); }
    void setQuickStart(bool on) { QuickStart = flag(on); }
    void setFullScreen(bool on) { FullScreen = flag(on); }
    void setRightClickMenu(bool on) { RightClickMenu = flag(on); }
    void setHotKeys(bool on) { HotKeys = flag(on); }
    void setSafeMode(bool on) { SafeMode = flag(on); }
    void setShowWordsAuto(bool on) { ShowWordsAuto = flag(on); }

    // Any value the program never writes skips nothing.
    Skip skip() const
    {
        return SkipSection == std::int16_t(Skip::Issue) || SkipSection == std::int16_t(Skip::Argument)
                   ? Skip(SkipSection)
                   : Skip::None;
    }
    void setSkip(Skip skip) { SkipSection = std::int16_t(skip); }

    // The Word Count button with WordCount on and ShowWordsAuto 0; the automatic count with both -1; else none.
    WordCountMode wordCountMode() const
    {
        if (!wordCount())
            return WordCountMode::Hidden;
        if (ShowWordsAuto == FlagOff)
            return WordCountMode::Manual;
        return showWordsAuto() ? WordCountMode::Auto : WordCountMode::Hidden;
    }

    // The record as stored in the file.
    QByteArray toBytes() const;
    // Reads the bytes present; fields the bytes do not cover are 0, bytes after the 30th are ignored.
    static SettingsRecord fromBytes(const QByteArray &bytes);

    friend bool operator==(const SettingsRecord &, const SettingsRecord &) = default;
};

// Reads record 1 of the settings file at `path`. A missing or short file reads as zeros past its end. When
// something other than a regular file stands at `path` (a folder, a named pipe, a device), nothing is read: the
// record is all zero.
SettingsRecord ReadSettingsFile(const QString &path);

// Writes `record` as the first 30 bytes of the settings file at `path`, replacing the file atomically and
// keeping whatever bytes the file held after the record. Anything but a regular file at `path` is left alone.
FileResult<void> WriteSettingsFile(const QString &path, const SettingsRecord &record,
                                   Durability durability = Durability::Synced);

} // namespace ixo
