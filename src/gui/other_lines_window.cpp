#include "gui/other_lines_window.h"

#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "core/identity.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnex {
namespace {

enum Column { LineColumn, TextColumn, MeaningColumn, ColumnCount };

// The window is never narrower than this, in pixels.
constexpr int kLeastWidth = 720;

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    item->setToolTip(text);
    return item;
}

} // namespace

OtherLinesWindow::OtherLinesWindow(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("OtherLines"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_lead = new QLabel(this);
    m_lead->setWordWrap(true);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("OtherLinesTable"));
    m_table->setAccessibleName(QStringLiteral("Other lines"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Text"), QStringLiteral("What it does")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_lead->setBuddy(m_table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lead);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(kLeastWidth, 360);
}

void OtherLinesWindow::showLines(const Title &title, const QString &fileName, const QList<KeptLine> &lines)
{
    const QString name = QDir::toNativeSeparators(QFileInfo(fileName).fileName());
    setWindowTitle(QStringLiteral("Other Lines of %1 - %2").arg(name, QLatin1String(kApplicationName)));
    m_lead->setText(QStringLiteral("The lines of %1 that this window has no box for. SAVE keeps each of "
                                   "them as it stands.")
                        .arg(QDir::toNativeSeparators(fileName)));
    m_table->setAccessibleDescription(m_lead->text());
    m_table->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const KeptLine &line = lines[row];
        m_table->setItem(row, LineColumn, cell(QString::number(line.line), Qt::AlignRight | Qt::AlignVCenter));
        // A password a line sets stays hidden, as in every listing.
        m_table->setItem(row, TextColumn, cell(withSecretsHidden(title, line.text)));
        m_table->setItem(row, MeaningColumn, cell(keptLineMeaning(title, line)));
    }
    fitColumns();
    if (!lines.isEmpty())
        m_table->setCurrentCell(0, TextColumn);
    m_table->setFocus();
}

void OtherLinesWindow::fitColumns()
{
    // The number and what a line does as wide as their longest cells; the
    // window grows to show them and as much of the lines' text as the screen
    // allows, and the text takes the room that is left (its tooltip holds it
    // whole).
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(TextColumn, QHeaderView::Interactive);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->resizeColumnToContents(column);
    const int text = m_table->columnWidth(TextColumn);
    header->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int room = std::max(screen ? screen->availableGeometry().width() * 9 / 10 : 0, kLeastWidth);
    const QMargins margins = layout()->contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * m_table->frameWidth()
                      + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    const int wanted = m_table->columnWidth(LineColumn) + text + m_table->columnWidth(MeaningColumn) + frame;
    resize(std::clamp(wanted, kLeastWidth, room), height());
}

} // namespace tarnex
