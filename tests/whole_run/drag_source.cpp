// Another X client for the sweep of the whole-run tests: a small window that starts a drag when the left
// button goes down on it, carrying plain text (the first argument) or, with --image, a PNG picture only.
// After each drag it prints one line, "drop copy", "drop move" or "drop none", so that the sweep knows whether
// the window under the pointer took the drop.
#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource final : public QWidget
{
public:
    DragSource(const QString &text, bool image) : m_text(text), m_image(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_image ? QColor(200, 60, 60) : QColor(60, 120, 200));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *data = new QMimeData;
        if (m_image) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            data->setData(QStringLiteral("image/png"), png);
        } else {
            data->setText(m_text);
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char *name = result == Qt::CopyAction ? "copy" : result == Qt::MoveAction ? "move" : "none";
        std::printf("drop %s\n", name);
        std::fflush(stdout);
    }

private:
    QString m_text;
    bool m_image;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    const bool image = args.value(0) == QStringLiteral("--image");
    DragSource source(image ? QString() : args.value(0), image);
    source.setWindowTitle(QStringLiteral("ixo-drag-source"));
    source.setGeometry(args.value(1, QStringLiteral("0")).toInt(), args.value(2, QStringLiteral("0")).toInt(), 40, 30);
    source.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
