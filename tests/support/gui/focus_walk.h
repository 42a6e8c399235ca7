#pragma once

#include "forms/form_window.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>

namespace tarnex::testing {

// The control a focused widget belongs to (a combo box's edit field belongs
// to its combo box, a tab strip to its tab control).
inline QString controlOf(const FormWindow &window, const QWidget *widget)
{
    for (const QWidget *w = widget; w && w != &window; w = w->parentWidget()) {
        if (window.control(w->objectName()) == w)
            return w->objectName();
    }
    return QStringLiteral("<none>");
}

// Shows a window and makes it the active one, the one that takes the keys.
// False when it did not become active.
[[nodiscard]] inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Presses `key` (Tab or Shift+Tab) `steps` times on whatever has the focus:
// the control that had the focus first, then the one after each press.
inline QStringList walk(FormWindow &window, Qt::Key key, int steps)
{
    QStringList visited{controlOf(window, QApplication::focusWidget())};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited << controlOf(window, QApplication::focusWidget());
    }
    return visited;
}

// Control names of one kind, numbers first to last: "Check5" to "Check16".
inline QStringList numbered(const QString &kind, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << kind + QString::number(n);
    return names;
}

} // namespace tarnex::testing
