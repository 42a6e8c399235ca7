#pragma once

#include "forms/form_window.h"

#include <QString>
#include <QStringList>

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

// Control names of one kind, numbers first to last: "Check5" to "Check16".
inline QStringList numbered(const QString &kind, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << kind + QString::number(n);
    return names;
}

} // namespace tarnex::testing
