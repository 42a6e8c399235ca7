#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QLineEdit;

namespace tarnex {

// An eye, open or struck through: the reveal toggle of a password.
QIcon eyeIcon(bool struck);

// Masks a box that holds a password, with an eye at its end that shows and
// hides it again. The eye is an action named after the box ("Text2Reveal"),
// its tooltip and text say what it does next.
QAction *maskWithReveal(QLineEdit *box);

// A password box's name for screen readers: its caption and whether it
// shows what it holds, "Rcon Password (masked)", following its eye.
void namePasswordBox(QLineEdit *box, const QString &caption);

} // namespace tarnex
