#include "ui/review/report_actions.h"

#include "app/program_folder.h"
#include "app/test_state.h"
#include "data/atomic_file.h"
#include "data/text_table.h"
#include "ui/message_box.h"
#include "ui/review/report_rules.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace ixo {

namespace {

const QString Ixo = QStringLiteral("IXO");

QString saveFailedText(const QString &fileName, const QString &reason)
{
    if (State().LanguageOffset == ChineseOffset)
        return QStringLiteral("文本未能保存到 %1：%2").arg(fileName, reason);
    return QStringLiteral("The file %1 could not be saved: %2").arg(fileName, reason);
}

} // namespace

void CopyReportText(QPlainTextEdit *box)
{
    box->selectAll();
    box->setFocus();
    QGuiApplication::clipboard()->setText(box->toPlainText());
}

void SaveReportText(QWidget *parent, const QString &reportName, const QString &text)
{
    if (text.isEmpty()) {
        msg::Show(parent, LoadText(58), Ixo);
        return;
    }
    const QString fileName = reportName + QStringLiteral(".txt");
    const QString path = QDir(ReviewFolder()).filePath(fileName);
    // The review folder beside the program may have been removed since the start; reports need it.
    if (!EnsureReviewFolder()) {
        msg::Show(parent,
                  saveFailedText(
                      fileName,
                      QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(ReviewFolder()))),
                  Ixo, msg::Ok, msg::Icon::Warning);
        return;
    }
    if (QFileInfo::exists(path) &&
        msg::Show(parent, LoadText(56), Ixo, msg::Yes | msg::No, msg::Icon::Question, msg::No) != msg::Yes)
        return;
    if (const auto error = WriteFileAtomically(path, ReportFileBytes(text))) {
        msg::Show(parent, saveFailedText(fileName, *error), Ixo, msg::Ok, msg::Icon::Warning);
        return;
    }
    msg::Show(parent, LoadText(57) + fileName, Ixo);
}

} // namespace ixo
