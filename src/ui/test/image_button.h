#pragma once

#include "ui/test/faces.h"

#include <QAbstractButton>

namespace ixo {

// A button drawn as a picture: every picture of the test screens that has a face, whether it acts or not.
// It shows its up face; its pressed face while a mouse button holds it down (the release shows the up face
// again wherever the pointer is); its greyed face while greyed. A click of the left button (press and
// release over it) runs the action: other buttons only show the pressed face, and the second press of a
// double-click is no second click. A disabled button reacts to nothing and keeps the face it had; greyed
// is disabled with the greyed face. A button made without faces shows its text instead (the word count
// label `wordshow`).
class ImageButton final : public QAbstractButton
{
    Q_OBJECT

public:
    // `pressedFace` None: the button keeps its face while held. `greyFace` None: none.
    ImageButton(QWidget *parent, const QString &name, Face upFace, Face pressedFace = Face::None,
                Face greyFace = Face::None);

    // Gives the button the up face `face` and sizes the button to it; a button of fixed size keeps its size and
    // shows the face at its top left corner. A face is drawn when the button first shows it, for the device pixel
    // ratio of the screen it is painted on (see LoadFace): the pressed and greyed faces only once a press or an
    // open dialog shows them.
    void setFace(Face face);
    // The face shown now.
    Face face() const;
    Face upFace() const { return m_up; }

    // A toolbar icon while a dialog is open: disabled with its greyed face; enabled with its up face after.
    void setGreyed(bool greyed);
    bool isGreyed() const { return m_greyed; }

    // Where the text of a button without faces stands.
    void setTextAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Face m_up;
    Face m_pressed;
    Face m_grey;
    bool m_greyed = false;
    Qt::MouseButtons m_heldByOthers; // buttons other than the left one held down on it
    Qt::Alignment m_textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace ixo
