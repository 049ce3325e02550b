// The numbered texts of the main window, its dialogs, the Test Review and the Topic Editor.
// English texts sit at their own number; the Chinese text of the same meaning sits at number + 1000.
// Numbers 1 to 83 are the program's original texts; from 101 on are the messages it adds for failures that
// the original texts do not name.
#include "data/text_table.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace ixo {

namespace {

// One row of the table: a text number with its English and Chinese wording. It is used only to
// fill the map below.
struct Entry
{
    // Every id in the list lies between 1 and 225, well under ChineseOffset, so an English key
    // never meets a Chinese one.
    int id;
    // Stored under id itself. Every row in the list gives a non-empty text here.
    QString english;
    // Stored under id + ChineseOffset. For example, row 8 yields key 1008 for "中文(&C)".
    QString chinese;
};

// Returns the single map that TextEntry, TextIn and HasTextEntry all read. It is keyed by the raw
// numbers, English and Chinese together.
const QHash<int, QString> &table()
{
    // A function-local static filled by an immediately invoked lambda. The language runs that
    // initialisation once, even when the first calls come from several threads at the same time.
    // The map then lasts until the program ends.
    static const QHash<int, QString> texts = [] {
        // The rows need not be in numeric order, as the 190s after the 200s show, because they go
        // into a hash. Numbers left out, such as 32, 36, 63 or 67, simply have no key in either
        // language.
        const Entry entries[] = {
            {1, u"IXO(&A)"_s, u"程序(&A)"_s},
            {2, u"Start Practice...(&S)"_s, u"开始练习...(&S)"_s},
            {3, u"Quit(&Q)"_s, u"退出(&Q)"_s},
            {4, u"Tools(&T)"_s, u"工具(&T)"_s},
            {5, u"Topic Editor...(&E)"_s, u"题库编辑器...(&E)"_s},
            {6, u"Settings(&S)"_s, u"设置(&S)"_s},
            {7, u"Language(&L)"_s, u"语言(&L)"_s},
            {8, u"Chinese(&C)"_s, u"中文(&C)"_s},
            {9, u"English(&E)"_s, u"英文(&E)"_s},
            {10, u"[X]Display...(&R)"_s, u"[X]全屏设置...(&R)"_s},
            {11, u"Default(&D)"_s, u"默认设置(&D)"_s},
            {12, u"Help(&H)"_s, u"帮助(&H)"_s},
            {13, u"IXO Homepage(&W)"_s, u"IXO主页(&W)"_s},
            {14, u"About...(&A)"_s, u"关于...(&A)"_s},
            {15, u"Choose"_s, u"指定题号"_s},
            {16, u"Random"_s, u"随机出题"_s},
            {17, u"Topic:"_s, u"题目:"_s},
            {18, u"Sort"_s, u"分类"_s},
            {19, u"Settings"_s, u"设置"_s},
            {20, u"Timing:"_s, u"定时:"_s},
            {21, u"min"_s, u"分钟"_s},
            {22, u"Options"_s, u"选项"_s},
            {23, u"Skip Issue"_s, u"跳过Issue"_s},
            {24, u"Word Count"_s, u"显示字数"_s},
            {25, u"Full Screen"_s, u"全屏显示"_s},
            {26, u"Quick Start"_s, u"快速开始"_s},
            {27, u"Skip Argument"_s, u"跳过Argument"_s},
            {28, u"START"_s, u"开 始"_s},
            {29, u"Restore default settings?"_s, u"是否恢复到默认设置？"_s},
            {30, u"Wrong Issue Sort"_s, u"Issue分类格式错误"_s},
            {31, u"Wrong ISSUE Topic Number"_s, u"ISSUE题号设定错误"_s},
            {33, u"Wrong ARGUMENT Topic Number"_s, u"ARGUMENT题号设定错误"_s},
            {34, u"Error"_s, u"错误"_s},
            {35, u"Wrong ISSUE Timing"_s, u"ISSUE计时设定错误"_s},
            {37, u"Wrong ARGUMENT Timing"_s, u"ARGUMENT计时设定错误"_s},
            {38, u"Wrong Issue Topic Length"_s, u"Issue题目长度超过限制"_s},
            {39, u"Wrong Argument Topic Length"_s, u"Argument题目长度超过限制"_s},
            {40, u"Topic Search...(&S)"_s, u"题库检索...(&S)"_s},
            {41, u"Topic Editor"_s, u"题库编辑器"_s},
            {42, u"Topic Number:"_s, u"题号："_s},
            {43, u"Sort:"_s, u"分类："_s},
            {44, u"Please Input Keyword:"_s, u"请输入关键词："_s},
            {45, u"Topic Search"_s, u"题目搜索"_s},
            {46, u"Close"_s, u"关闭"_s},
            {47, u"Modify"_s, u"修改"_s},
            {48, u"Error"_s, u"错误"_s},
            {49, u"Please select a topic first"_s, u"请先选择一个题目"_s},
            {50, u"Copy to Clipboard"_s, u"复制到剪切板"_s},
            {51, u"Not Found"_s, u"没有找到"_s},
            {52, u"Search..."_s, u"搜索..."_s},
            {53, u"Save to File"_s, u"保存到文件"_s},
            {54, u"Return"_s, u"返回"_s},
            {55, u"Quit"_s, u"退出"_s},
            {56, u"File already exist, overwrite?"_s, u"文件已存在，是否覆盖原文件？"_s},
            {57, u"File saved to "_s, u"文本已保存到 "_s},
            {58, u"Text empty"_s, u"文本为空"_s},
            {59, u"Test Review"_s, u"练习结果"_s},
            {60, u"[X]Full Screen Display Settings"_s, u"[X]全屏显示设置"_s},
            {61, u"[X]Please select your monitor's Refresh Rate:"_s, u"[X]请在列表中选择您显示器的刷新频率："_s},
            {62, u"OK"_s, u"确定"_s},
            {64, u"Confirmation"_s, u"确认"_s},
            {65, u"About IXO"_s, u"关于IXO"_s},
            {66, u"IXO wishes you success in GRE test!"_s, u"祝您在GRE考试中取得好成绩：）"_s},
            {68, u"Release Date:"_s, u"发布日期："_s},
            {69, u"Advanced...(&A)"_s, u"高级选项...(&A)"_s},
            {70, u"Advanced Options"_s, u"高级选项"_s},
            {71, u"Test Mode Options"_s, u"练习模式选项"_s},
            {72, u"Enable Right-Click Menu"_s, u"允许右键菜单"_s},
            {73, u"Safe Mode"_s, u"安全模式"_s},
            {74, u"Cancel"_s, u"取消"_s},
            {75, u"Enable Hot Keys"_s, u"允许使用快捷键"_s},
            {76, u"TOPIC: "_s, u"题目："_s},
            {77, u"WORDS: "_s, u"字数："_s},
            {78, u"TIME: "_s, u"用时："_s},
            {79, u"DATE: "_s, u"日期："_s},
            {80, u"Count Words:"_s, u"字数显示方式:"_s},
            {81, u"Manual"_s, u"手动"_s},
            {82, u"Auto"_s, u"自动"_s},
            {83, u"Full screen failed.(640x480 resolution not supported)"_s,
             u"显示器不支持640x480分辨率,无法开启全屏模式"_s},
            // The program's own messages about files it could not write: %1, %2 are filled in by the caller.
            {101, u"The file %1 could not be saved: %2"_s, u"文本未能保存到 %1：%2"_s},
            {102, u"the folder %1 cannot be created"_s, u"无法创建文件夹 %1"_s},
            {103, u"a folder of that name is in its place (%1); rename or move that folder, then save again"_s,
             u"已有同名文件夹（%1）；请将该文件夹改名或移走，然后再保存"_s},
            {104,
             u"The settings could not be saved to\n%1\n\n%2\n\nIxoran goes on with the settings it has in memory."_s,
             u"设置未能保存到\n%1\n\n%2\n\nIxoran 继续使用内存中的设置。"_s},
            {105, u"Topic %1 could not be saved: %2"_s, u"题目 %1 未能保存：%2"_s},
            // The program's own texts about data files that cannot be used.
            {120,
             u"The settings file\n%1\ncannot be used: %2.\n\nIxoran goes on with the built-in settings and "
             u"leaves that path alone. Remove or rename what is there, then start Ixoran again to keep your "
             u"settings."_s,
             u"设置文件\n%1\n无法使用：%2。\n\n本程序将使用内置设置，不会改动该路径。请删除或重命名该路径上的内容，"
             u"然后重新启动本程序，以便保存您的设置。"_s},
            {121,
             u"The topic pool\n%1\ncannot be used: %2.\n\nIxoran goes on with an empty pool and leaves that path "
             u"alone. Put the pool file there (reinstalling the program puts it back), then start Ixoran again."_s,
             u"题库文件\n%1\n无法使用：%2。\n\n本程序将使用空题库，不会改动该路径。请把题库文件放回该处"
             u"（重新安装程序即可恢复），然后重新启动本程序。"_s},
            {122,
             u"Topic %1 was not saved: the topic pool\n%2\ncan be read but not written.\n\nGive your user the "
             u"permission to write that file, then press Modify again."_s,
             u"题目 %1 未保存：题库文件\n%2\n只能读取，不能写入。\n\n请给当前用户写入该文件的权限，然后再次点击“修改”。"_s},
            // The buttons of the message boxes that ask a question (OK and Cancel are 62 and 74).
            {130, u"&Yes"_s, u"是(&Y)"_s},
            {131, u"&No"_s, u"否(&N)"_s},
            // The practice history: its menu item, its window and the Test Review's line when a test is not kept.
            {140, u"Practice History...(&H)"_s, u"练习记录...(&H)"_s},
            {141, u"Practice History"_s, u"练习记录"_s},
            {142, u"Delete"_s, u"删除"_s},
            {143, u"Ended"_s, u"结束时间"_s},
            {144, u"Words"_s, u"字数"_s},
            {145, u"Time"_s, u"用时"_s},
            {146, u"unreadable"_s, u"无法读取"_s},
            {147, u"Tests: %1"_s, u"练习次数：%1"_s},
            {148, u"%1: average %2 words, time %3 (tests: %4)"_s, u"%1：平均字数 %2，平均用时 %3（练习次数：%4）"_s},
            {149, u"Delete the practice of %1 from the history?"_s, u"是否从练习记录中删除 %1 的练习？"_s},
            {150, u"%1 could not be deleted: %2"_s, u"%1 未能删除：%2"_s},
            {151, u"The practice history could not be written: %1"_s, u"练习记录未能保存：%1"_s},
            {152, u"This file is not a practice report."_s, u"此文件不是练习记录。"_s},
            {153, u"This file was written by a newer version of the program."_s, u"此文件由更新版本的程序写入。"_s},
            {154, u"This is a folder, not a practice report."_s, u"这是一个文件夹，不是练习记录。"_s},
            {155, u"This is a link to another place; it is not followed."_s, u"这是指向其他位置的链接，不予读取。"_s},
            {156, u"Unreadable files: %1"_s, u"无法读取的文件：%1"_s},
            {157, u"This file is too large to be a practice report."_s, u"此文件过大，不是练习记录。"_s},
            {158, u"This file cannot be read: %1"_s, u"无法读取此文件：%1"_s},
            {159, u"No words were written in this test."_s, u"本次练习没有写入任何文字。"_s},
            {160,
             u"The topic file keeps its texts in %1, which has no place for %2. Nothing was saved: remove or replace them, then press Modify again."_s,
             u"题目文件以 %1 编码保存文字，无法保存以下字符：%2。未保存任何内容：请删除或替换这些字符后再按“修改”。"_s},
            {161, u"Delete the file %1 from the history folder?"_s, u"是否从练习记录文件夹中删除文件 %1？"_s},
            {180, u"Test Format(&F)"_s, u"考试形式(&F)"_s},
            {181, u"Today's Test: One Issue Task(&T)"_s, u"现行考试：一篇Issue写作(&T)"_s},
            {182, u"2011-2023 Test: Issue and Argument(&2)"_s, u"2011-2023年考试：Issue与Argument(&2)"_s},
            {183, u"Classic Test: Choice of Two Issue Topics(&C)"_s, u"经典考试：两道Issue题目任选其一(&C)"_s},
            {184, u"TASK: "_s, u"写作要求："_s},
            // Progress across the kept tests, the history as CSV and a report with its feedback as PDF.
            {200, u"Progress"_s, u"进步曲线"_s},
            {201, u"Export CSV"_s, u"导出CSV"_s},
            {202, u"Measure:"_s, u"指标："_s},
            {203, u"Section:"_s, u"部分："_s},
            {204, u"Format:"_s, u"考试形式："_s},
            {205, u"All"_s, u"全部"_s},
            {206, u"From:"_s, u"从："_s},
            {207, u"To:"_s, u"到："_s},
            {208, u"Last 30 days"_s, u"最近30天"_s},
            {209, u"Last 90 days"_s, u"最近90天"_s},
            {210, u"All dates"_s, u"全部日期"_s},
            {211, u"Dates chosen"_s, u"指定日期"_s},
            {212, u"Words"_s, u"字数"_s},
            {213, u"Minutes used"_s, u"所用分钟"_s},
            {214, u"Words per minute"_s, u"每分钟字数"_s},
            {215, u"MTLD (lexical diversity)"_s, u"MTLD（词汇多样性）"_s},
            {216, u"Misspelled words per 100 words"_s, u"每百词拼写错误"_s},
            {217, u"Self-rating (0-6)"_s, u"自评分（0-6）"_s},
            {218, u"Tests drawn: %1"_s, u"绘制的练习：%1次"_s},
            {219, u"Not recorded, left out: %1"_s, u"未记录、未绘制：%1次"_s},
            {220, u"No kept test has this measure in the range chosen."_s, u"所选范围内没有记录此指标的练习。"_s},
            {221, u"Save as PDF"_s, u"另存为PDF"_s},
            {222, u"Classic"_s, u"经典考试"_s},
            {223, u"2011-2023"_s, u"2011-2023年考试"_s},
            {224, u"Today's Test"_s, u"现行考试"_s},
            {225, u"Dates:"_s, u"日期："_s},
            // The Practice History's format column and the choice of the format its averages cover.
            {190, u"Format"_s, u"形式"_s},
            {191, u"Classic"_s, u"经典"_s},
            {192, u"2011-2023"_s, u"2011-2023"_s},
            {193, u"Today"_s, u"现行"_s},
            {194, u"All formats"_s, u"全部形式"_s},
            {195, u"Rating"_s, u"自评"_s},
            // Told once at start when neither the program's folder nor the candidate's own folders can be written.
            {170,
             u"Ixoran cannot keep anything for you: it may not write in its own folder\n%1\nand your own folder "
             u"cannot be used: %2.\n\nYou can practise, but your settings, autosaves, saved reports and practice "
             u"history will not be kept. Make your home folder writable, or copy the program folder to a place "
             u"you may write, then start Ixoran again."_s,
             u"本程序无法为您保存任何内容：它不能写入自己的文件夹\n%1\n您自己的文件夹也无法使用：%2。\n\n"
             u"您仍可以练习，但设置、自动保存、保存的报告和练习记录都不会被保存。请让您的主文件夹可以写入，"
             u"或把程序文件夹复制到您可以写入的位置，然后重新启动本程序。"_s},
        };
        // Each row adds two keys, so the map ends with twice as many entries as the list has rows.
        QHash<int, QString> map;
        // If two rows shared an id, the later row's insert would replace the earlier texts under
        // both keys.
        for (const Entry &e : entries) {
            map.insert(e.id, e.english);
            // For example, row 29 stores its English question under 29 and its Chinese question
            // under 1029.
            map.insert(e.id + ChineseOffset, e.chinese);
        }
        return map;
    }();
    // Callers get a const reference to the shared map, so the texts cannot be changed after they
    // are built.
    return texts;
}

} // namespace

// Looks up a raw number in either language. A number with no key, such as 32 or 1032, yields an
// empty QString from QHash::value rather than an error.
QString TextEntry(int number)
{
    return table().value(number);
}

// Adds the language offset to the number behind id and looks up the sum. With an id whose value is
// 29, an offset of 0 reads the English "Restore default settings?", while ChineseOffset reads key
// 1029, "是否恢复到默认设置？".
QString TextIn(TextId id, int languageOffset)
{
    // The sum is not checked, so an id or offset that lands outside the table gives an empty text.
    return TextEntry(static_cast<int>(id) + languageOffset);
}

// True exactly for the keys the map holds. Because no row stores an empty text, this agrees with
// TextEntry returning a non-empty string.
bool HasTextEntry(int number)
{
    return table().contains(number);
}

} // namespace ixo
