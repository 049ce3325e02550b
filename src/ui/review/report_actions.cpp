#include "ui/review/report_actions.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "data/line_breaks.h"
#include "data/report_file.h"
#include "data/text_table.h"
#include "ui/message_box.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace ixo {

namespace {

const QString Ixo = QStringLiteral("IXO");

void showSaveFailed(QWidget *parent, const QString &fileName, const QString &reason)
{
    msg::Show(parent, LoadText(TextId::FileNotSaved).arg(fileName, reason), Ixo, msg::Button::Ok, msg::Icon::Warning);
}

} // namespace

QString ReportBoxText(const QPlainTextEdit *box)
{
    return WithLineBreaks(box->document()->toRawText(), u"\n");
}

void CopyReportText(QPlainTextEdit *box)
{
    box->selectAll();
    box->setFocus();
    QGuiApplication::clipboard()->setText(ReportBoxText(box));
}

void SaveReportText(QWidget *parent, const QString &reportName, const QPlainTextEdit *box)
{
    const QString text = ReportBoxText(box);
    if (text.isEmpty()) {
        msg::Show(parent, LoadText(TextId::TextEmpty), Ixo);
        return;
    }
    SaveInReviewFolder(parent, reportName + QStringLiteral(".txt"), ReportFileBytes(text));
}

bool SaveInReviewFolder(QWidget *parent, const QString &fileName, const QByteArray &bytes)
{
    const QString path = QDir(ReviewFolder()).filePath(fileName);
    // The review folder may have been removed since the start; reports need it.
    if (!EnsureReviewFolder()) {
        showSaveFailed(parent, fileName,
                       LoadText(TextId::FolderCannotBeCreated).arg(QDir::toNativeSeparators(ReviewFolder())));
        return false;
    }
    // A folder of the file's name is no file to overwrite, and nothing can be saved in its place.
    if (QFileInfo(path).isDir()) {
        showSaveFailed(parent, fileName, LoadText(TextId::FolderInThePlace).arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (QFileInfo::exists(path) &&
        msg::Show(parent, LoadText(TextId::OverwriteQuestion), Ixo, msg::Button::Yes | msg::Button::No,
                  msg::Icon::Question, msg::Button::No) != msg::Button::Yes)
        return false;
    if (const FileResult<void> saved = WriteFileAtomically(path, bytes, Durability::Synced, Readers::OwnerOnly);
        !saved.ok()) {
        showSaveFailed(parent, fileName, saved.error().reason);
        return false;
    }
    // Beside the program the name says where the file is; in the user's folders the whole path does.
    msg::Show(parent,
              LoadText(TextId::FileSavedTo) +
                  (CurrentFileHome() == FileHome::BesideProgram ? fileName : QDir::toNativeSeparators(path)),
              Ixo);
    return true;
}

} // namespace ixo
