#pragma once

#include "core/document/opened_config.h"
#include "core/document/other_lines.h"
#include "core/titles/title.h"

#include <QDialog>
#include <QList>
#include <QSet>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tarnex {

class AddVariableDialog;

// What the window works on: the configuration window's title, its opened
// file (null while it holds none) and the captions of its boxes.
struct OtherLinesSetup {
    const Title &title;
    std::function<OpenedConfig *()> file;
    std::function<QString(const Binding &)> boxOf;
};

// The variables of an opened config that the window has no box for, and its
// other commands: each variable a row with the value it has now and what it
// does, the value edited in place (double-click, F2 or typing), a password
// masked with the eye of the password boxes; "Add Variable..." and "Remove"
// give a variable a line of its own or take every command of it away. The
// commands (exec, map_rotate, pb_sv_...) are only listed: their order
// matters to the server. The edits go into the opened file, which the
// configuration window's SAVE writes, and stay there until SAVE or OPEN;
// the window beside it (not modal) may close and open again meanwhile.
class OtherLinesWindow : public QDialog {
    Q_OBJECT
public:
    OtherLinesWindow(OtherLinesSetup setup, QWidget *owner);

    // Lists the rows of the file named `fileName` afresh.
    void showLines(const QString &fileName);
    // Lists them again after the file changed (a save), keeping the current row.
    void refresh();

    QTableWidget *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

    // "Add Variable...": opens the dialog, modal to this window.
    AddVariableDialog *addVariable();
    // "Remove": every command of the current row's variable goes at SAVE.
    void removeVariable();

signals:
    // A value was changed, a variable added or removed.
    void edited();

private:
    enum Column { LineColumn, NameColumn, ValueColumn, MeaningColumn, ColumnCount };

    void fill();
    void fillRow(int row, const OtherLineRow &line);
    // A value typed into the table goes into the file.
    void takeTypedValue(QTableWidgetItem *item);
    void followCurrentRow();
    int rowOfVariable(QStringView variable) const;
    // The columns fit their cells, and the window fits the columns.
    void fitColumns();

    OtherLinesSetup m_setup;
    QLabel *m_lead = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QList<OtherLineRow> m_rows; // as the table shows them
    QSet<QString> m_revealed;   // the passwords shown, by folded name
    bool m_filling = false;     // the window, not the admin, changes cells
};

} // namespace tarnex
