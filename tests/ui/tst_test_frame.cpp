#include "screens_at_ratios.h"
#include "ui/look.h"
#include "ui/picture.h"
#include "ui/test/faces.h"
#include "ui/test/image_button.h"
#include "ui/test/test_screen.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QtMath>

using namespace ixo;

class TestFrameTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { testing::UseScreensAtRatios(); }

private slots:
    void everyFaceHasItsCatalogueSize()
    {
        for (int id = 101; id <= 138; ++id) {
            QSize expected(45, 40);
            if (id <= 106 || id == 128 || id == 129)
                expected = QSize(67, 43);
            else if (id >= 118 && id <= 127)
                expected = QSize(162, 30);
            const QHash<int, QSize> special{{112, {46, 40}},   {125, {161, 29}}, {127, {161, 29}}, {130, {96, 9}},
                                            {131, {70, 10}},   {132, {127, 11}}, {133, {112, 9}},  {134, {71, 84}},
                                            {135, {416, 206}}, {136, {618, 29}}};
            expected = special.value(id, expected);
            const QPixmap face = LoadFace(Face(id), 1);
            QVERIFY2(face.size() == expected, qPrintable(QStringLiteral("face %1").arg(id)));
            QCOMPARE(face.toImage().depth(), 32); // drawn 24-bit, held by the pixmap as 32-bit
        }
        QVERIFY(LoadFace(Face(100), 1).isNull());
        QVERIFY(LoadFace(Face(139), 1).isNull());
    }

    void facesAreDrawnForTheRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("toolbarIcon");  // device pixels of a 45 by 40 face, rounded up
        QTest::addColumn<QSize>("shadowRight");  // device pixels of the 2 by 374 shadow strip
        QTest::addColumn<QSize>("shadowBottom"); // and of the 618 by 2 one
        QTest::newRow("1") << 1.0 << QSize(45, 40) << QSize(2, 374) << QSize(618, 2);
        QTest::newRow("1.25") << 1.25 << QSize(57, 50) << QSize(3, 468) << QSize(773, 3);
        QTest::newRow("1.5") << 1.5 << QSize(68, 60) << QSize(3, 561) << QSize(927, 3);
        QTest::newRow("2") << 2.0 << QSize(90, 80) << QSize(4, 748) << QSize(1236, 4);
        QTest::newRow("3") << 3.0 << QSize(135, 120) << QSize(6, 1122) << QSize(1854, 6);
    }
    void facesAreDrawnForTheRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, toolbarIcon);
        QFETCH(QSize, shadowRight);
        QFETCH(QSize, shadowBottom);
        QCOMPARE(LoadFace(Face::ExitUp, ratio).size(), toolbarIcon);
        for (int id = 101; id <= 138; ++id) {
            const QPixmap face = LoadFace(Face(id), ratio);
            const QString what = QStringLiteral("face %1").arg(id);
            QVERIFY2(qFuzzyCompare(face.devicePixelRatio(), ratio), qPrintable(what));
            QVERIFY2(face.size() == DevicePixels(FaceSize(Face(id)), ratio), qPrintable(what));
            // In logical pixels the face covers its catalogue size and less than one pixel more.
            const QSizeF logical = face.deviceIndependentSize();
            const QSizeF excess = logical - QSizeF(FaceSize(Face(id)));
            QVERIFY2(excess.width() >= 0 && excess.width() < 1 && excess.height() >= 0 && excess.height() < 1,
                     qPrintable(what));
        }

        const QImage right = ShadowStripRight(374, ratio).toImage();
        const QImage bottom = ShadowStripBottom(618, ratio).toImage();
        QCOMPARE(right.size(), shadowRight);
        QCOMPARE(bottom.size(), shadowBottom);
        QCOMPARE(right.devicePixelRatio(), ratio);
        // The light shade outside, the dark one along the panel's edge, whatever the ratio.
        const QColor light(172, 168, 153);
        const QColor dark(113, 111, 100);
        QCOMPARE(right.pixelColor(0, 100), light);
        QCOMPARE(right.pixelColor(right.width() - 1, 100), dark);
        QCOMPARE(bottom.pixelColor(300, 0), light);
        QCOMPARE(bottom.pixelColor(300, bottom.height() - 1), dark);
    }

    // A picture is drawn once for each ratio and kept for the run: a later load at that ratio is that picture, a
    // load at another ratio one drawn for that ratio.
    void facesAreKeptForEachRatio()
    {
        for (int id = 101; id <= 138; ++id) {
            const QPixmap kept = LoadFace(Face(id), 1.5);
            QCOMPARE(LoadFace(Face(id), 1.5).cacheKey(), kept.cacheKey());
            const QPixmap other = LoadFace(Face(id), 2);
            QVERIFY(other.cacheKey() != kept.cacheKey());
            QCOMPARE(other.devicePixelRatio(), 2.0);
        }
    }

    // A face drawn at ratio 2 has sharp edges inside the cells of its ratio-1 pixels, which no blow-up of the face
    // drawn at ratio 1 can have.
    void faceAtRatioTwoIsNoBlowUp_data()
    {
        QTest::addColumn<Face>("face");
        QTest::newRow("push button") << Face::ExitSectionUp;
        QTest::newRow("pressed push button") << Face::ProceedDown;
        QTest::newRow("edit button") << Face::CutUp;
        QTest::newRow("toolbar icon") << Face::ExitUp;
        QTest::newRow("pressed toolbar icon") << Face::QuitDown;
        QTest::newRow("pressed clock icon") << Face::TimeDown;
        QTest::newRow("question mark icon") << Face::Help;
        QTest::newRow("caption") << Face::CaptionQuitTest;
        QTest::newRow("directions hint") << Face::DirectionsHint;
        QTest::newRow("More Directions box") << Face::MoreDirectionsBox;
    }
    void faceAtRatioTwoIsNoBlowUp()
    {
        QFETCH(Face, face);
        const QImage once = LoadFace(face, 1).toImage();
        const QImage twice = LoadFace(face, 2).toImage();
        QCOMPARE(twice.size(), once.size() * 2);
        QCOMPARE(
            testing::SharpStepsInsideCells(once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)),
            0);
        QCOMPARE(
            testing::SharpStepsInsideCells(once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            0);
        const int sharp = testing::SharpStepsInsideCells(twice);
        QVERIFY2(sharp >= 10, qPrintable(QStringLiteral("%1 sharp cells").arg(sharp)));
    }

    // A button and a dialog panel moved to a screen of another ratio show their pictures drawn for that ratio, as
    // sharp as the text beside them, at the same logical places and sizes.
    void picturesFollowTheRatioOfTheirScreen_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : testing::ScreenRatios)
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void picturesFollowTheRatioOfTheirScreen()
    {
        QFETCH(qreal, ratio);
        if (!testing::ScreenAtRatio(ratio))
            QSKIP("no screen at this ratio: the screens at several ratios are made on the offscreen platform");
        QWidget window;
        window.resize(640, 480);
        auto *button = new ImageButton(&window, QStringLiteral("squit"), Face::ExitUp, Face::ExitDown, Face::ExitGrey);
        button->move(58, 439);
        auto *panel = new DialogPanel(&window, QStringLiteral("Picture2"), 165, 480, 9270, 6045);
        panel->titleCap()->setFace(Face::CaptionExitSection);
        panel->show();
        QVERIFY(testing::ShowAtRatio(&window, 1.0));
        QVERIFY(testing::ShowAtRatio(&window, ratio));
        QCOMPARE(window.devicePixelRatioF(), ratio);

        auto shows = [ratio](QWidget *widget, Face face) {
            return testing::ShowsPicture(widget, LoadFace(face, ratio));
        };
        QVERIFY(shows(button, Face::ExitUp));
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(shows(button, Face::ExitDown));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(300, 300));
        button->setGreyed(true);
        QVERIFY(shows(button, Face::ExitGrey));
        QCOMPARE(button->geometry(), QRect(58, 439, 45, 40));
        QVERIFY(shows(panel->titleBack(), Face::DialogTitleStrip));
        QVERIFY(shows(panel->titleCap(), Face::CaptionExitSection));

        for (const char *name : {"Line_Right", "Line_Bottom"}) {
            auto *strip = panel->findChild<QLabel *>(QLatin1String(name));
            QVERIFY(strip);
            QTRY_COMPARE(strip->pixmap().devicePixelRatio(), ratio);
        }
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Line_Right"))->geometry(), QRect(616, 28, 2, 374));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Line_Bottom"))->geometry(), QRect(0, 401, 618, 2));
    }

    // A box's one-pixel outline keeps its four edges at every display scale, wherever the box stands: each edge
    // lies on the outermost whole device pixels of the box, where the box, and nothing beside it, paints. (Drawn as
    // a pen of one pixel, an edge fell between device pixels at 1.25 and 1.5 and was lost.)
    void outlinesKeepEveryEdge_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("twips");
        const QList<QPair<const char *, QRect>> places{
            {"pro3's first topic box", QRect(150, 2480 + 300, 7925, 1515)},
            {"pro3's second topic box", QRect(150, 4470 + 300, 7925, 1515)},
            {"the Issue essay box's frame", QRect(285, 2580, 9135, 3870)},
            {"the Argument essay box's frame", QRect(285, 4290, 9135, 2190)},
            {"the dialog panel's inner outline", QRect(165 + 60, 480 + 360, 9150, 5040)},
            {"the dialog panel's outer outline", QRect(165 + 30, 480 + 360, 9210, 5655)},
            {"the Section 2 directions' frame", QRect(210, 780, 8080, 5720)},
        };
        for (qreal ratio : testing::ScreenRatios + testing::QuarterScreenRatios)
            for (const auto &[name, place] : places)
                QTest::addRow("%s at %g", name, ratio) << ratio << place;
    }
    void outlinesKeepEveryEdge()
    {
        QFETCH(qreal, ratio);
        QFETCH(QRect, twips);
        if (!testing::ScreenAtRatio(ratio))
            QSKIP("no screen at this ratio: the screens at several ratios are made on the offscreen platform");
        QWidget window;
        window.resize(640, 480);
        window.setAutoFillBackground(true);
        QPalette grey = window.palette();
        grey.setColor(QPalette::Window, QColor(192, 192, 192));
        window.setPalette(grey);
        auto *box = new Shape(&window, QStringLiteral("box"), Qt::white, Qt::black);
        box->setGeometry(look::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QVERIFY(testing::ShowAtRatio(&window, ratio));
        const QImage shown = window.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio);

        // The box's outermost whole device pixels, and a point in the middle of each edge.
        const QRectF device(QPointF(box->pos()) * ratio, QSizeF(box->size()) * ratio);
        const int left = qCeil(device.left() - 1e-6), top = qCeil(device.top() - 1e-6);
        const int right = qFloor(device.right() + 1e-6) - 1, bottom = qFloor(device.bottom() + 1e-6) - 1;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        auto colour = [&shown](int x, int y) { return QColor(shown.pixel(x, y)); };
        const QColor black(Qt::black), white(Qt::white);
        QCOMPARE(colour(left, midY), black);
        QCOMPARE(colour(right, midY), black);
        QCOMPARE(colour(midX, top), black);
        QCOMPARE(colour(midX, bottom), black);
        // One logical pixel thick, rounded to whole device pixels: the fill begins right after.
        const int thick = qMax(1, qRound(ratio));
        QCOMPARE(colour(left + thick, midY), white);
        QCOMPARE(colour(right - thick, midY), white);
        QCOMPARE(colour(midX, top + thick), white);
        QCOMPARE(colour(midX, bottom - thick), white);
    }

    // A dialog caption blends into the title strip at every scale: the device pixels of its picture past its
    // logical size (9 pixels are 11.25 device pixels at 1.25, drawn as 12) carry the strip's gradient, not a white
    // line under the caption.
    void captionsBlendIntoTheStrip_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<qreal>("ratio");
        for (const Face face :
             {Face::CaptionExitSection, Face::CaptionQuitTest, Face::CaptionTimeExpired, Face::CaptionSectionEnd})
            for (qreal ratio : testing::ScreenRatios + testing::QuarterScreenRatios)
                QTest::addRow("face %d at %g", int(face), ratio) << int(face) << ratio;
    }
    void captionsBlendIntoTheStrip()
    {
        QFETCH(int, face);
        QFETCH(qreal, ratio);
        const QImage picture = LoadFace(Face(face), ratio).toImage();
        for (int x = 0; x < picture.width(); ++x)
            QVERIFY2(QColor(picture.pixel(x, picture.height() - 1)) != QColor(Qt::white),
                     qPrintable(QString::number(x)));
        for (int y = 0; y < picture.height(); ++y)
            QVERIFY2(QColor(picture.pixel(picture.width() - 1, y)) != QColor(Qt::white),
                     qPrintable(QString::number(y)));
    }

    void pressShowsPressedFaceReleaseRestoresIt_data()
    {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("released over the button") << QPoint(10, 10) << 1;
        QTest::newRow("released outside") << QPoint(300, 300) << 0;
    }
    void pressShowsPressedFaceReleaseRestoresIt()
    {
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        QWidget parent;
        parent.resize(400, 400);
        ImageButton button(&parent, QStringLiteral("tquit"), Face::QuitUp, Face::QuitDown);
        QSignalSpy spy(&button, &ImageButton::clicked);
        for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(&button, mouse, {}, QPoint(10, 10));
            QCOMPARE(button.face(), Face::QuitDown);
            QTest::mouseRelease(&button, mouse, {}, releaseAt);
            QCOMPARE(button.face(), Face::QuitUp);
        }
        QCOMPARE(spy.count(), clicks); // the right button shows the pressed face and runs nothing
    }

    void disabledButtonKeepsItsFaceAndIgnoresPresses()
    {
        ImageButton button(nullptr, QStringLiteral("stime"), Face::TimeUp, Face::TimeDown);
        QSignalSpy spy(&button, &ImageButton::clicked);
        button.setFace(Face::TimeGrey);
        button.setEnabled(false);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.face(), Face::TimeGrey);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestFrameTest)
#include "tst_test_frame.moc"
