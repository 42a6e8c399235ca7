#pragma once

#include "core/file/config_document.h"
#include "core/titles/title.h"

#include <QDialog>
#include <QList>

class QLabel;
class QTableWidget;

namespace tarnex {

// The lines of an opened config that the window has no box for, which SAVE
// keeps as they stand: each one's number, its text and what it does where the
// tool knows. A window of its own beside the configuration window (not
// modal); Escape or Close closes it.
class OtherLinesWindow : public QDialog {
    Q_OBJECT
public:
    explicit OtherLinesWindow(QWidget *owner);

    // Shows the kept lines of the file named `fileName`.
    void showLines(const Title &title, const QString &fileName, const QList<KeptLine> &lines);

    QTableWidget *table() const { return m_table; }

private:
    // The columns fit their cells, and the window fits the columns.
    void fitColumns();

    QLabel *m_lead = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace tarnex
