#pragma once

#include "data/topic_pool.h"

#include <QString>

namespace ixo {

// The two pools of the program, opened by the main window and kept open for the whole practice run.
TopicPool &IssuePool();
TopicPool &ArgumentPool();
TopicPool &PoolOf(SectionKind section);

// Opens data/issue.dat and data/argue.dat in `dataFolder`; a pool that cannot be opened says why in its
// openError().
void OpenTopicPools(const QString &dataFolder, CodePage page);
void CloseTopicPools();
IssueTopicRecord ReadIssueTopic(int n);
ArgumentTopicRecord ReadArgumentTopic(int n);
// Before the first change to a pool in the user's folders: copies the installed pool to the candidate's own copy
// (OwnPoolFilePath) and opens that in its place, so that the change is the candidate's alone and the installed
// pool stays as it came. Nothing to do beside the program, or once the own copy is open.
FileResult<void> EnsureOwnPool(SectionKind section);
// Write record n of a pool (after EnsureOwnPool).
FileResult<void> WriteIssueTopic(int n, const IssueTopicRecord &record);
FileResult<void> WriteArgumentTopic(int n, const ArgumentTopicRecord &record);

// The task instruction of Issue topic `n`, from the instructions kept with the program (issue-tasks.txt). A topic
// that the instructions do not reach (a number past them, or instructions that cannot be read) gets the plain
// instruction that fits any topic (FallbackTaskInstruction).
QString IssueTaskInstruction(int n);

} // namespace ixo
