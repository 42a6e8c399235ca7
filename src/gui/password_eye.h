#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QLineEdit;

namespace tarnex {

// An eye, open or struck through: the reveal toggle of a password.
QIcon eyeIcon(bool struck);

// Masks a box that holds a password and gives it the eye that shows and
// hides it, named `name` + "Reveal". The eye's tooltip says what a click
// does; its text is what a screen reader says.
QAction *addPasswordEye(QLineEdit *box, const QString &name);

} // namespace tarnex
