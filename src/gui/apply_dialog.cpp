/*
 * Carries a configuration window's current values to a running server and shows what became of
 * each variable. Each Compare or Apply asks the Source callback for fresh config bytes, opens them
 * with OpenedConfig, and checks the address and password. It then starts a remote::LiveApply job
 * whose progress and finished signals drive onProgress and onFinished, which fill the table and
 * the summary. m_job is the shared state: it is non-null only while work runs, and it gates run,
 * cancelWork, reject and which controls are enabled. m_checkOnly and m_cancelled carry facts from
 * the start of a run to its end.
 */
#include "gui/apply_dialog.h"

#include "core/file/opened_config.h"
#include "core/identity.h"
#include "core/titles/secret_values.h"
#include "gui/password_box.h"
#include "remote/config_for_server.h"
#include "remote/live_apply.h"
#include "remote/rcon_wire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tarnex {
namespace {

using remote::LiveResult;
using remote::SettingReport;

// Column indices of the results table; ColumnCount comes last, so it equals the number of columns
// (5) and is used to size the table and to loop over a row's cells.
enum Column { VariableColumn, WindowColumn, ServerColumn, ResultColumn, ReasonColumn, ColumnCount };

// A value column is never wider than this, in pixels: its tooltip holds it whole.
constexpr int kMostValueWidth = 170;

// The restart choices, in the order the list shows them.
constexpr remote::RestartWhen kRestartChoices[] = {remote::RestartWhen::Never, remote::RestartWhen::IfNeeded,
                                                   remote::RestartWhen::Now};

// A missing value gets the wording from remote::absentServerValue, without quotes. A present one
// is quoted, with secrets replaced by kHiddenSecret: a non-secret value abc becomes "abc", and a
// secret one shows only the hidden marker.
QString quotedValue(const SettingReport &setting, const std::optional<QString> &value)
{
    if (!value)
        return remote::absentServerValue(setting);
    return u'"' + (setting.secret ? kHiddenSecret.toString() : *value) + u'"';
}

// Items are enabled and selectable but never editable. The tooltip repeats the full text, so a
// value column capped at kMostValueWidth still lets the whole value be read.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

// Joins with a comma and a space: {"a", "b"} gives "a, b". The caller only uses it on a list it
// has checked is not empty.
QString names(const QStringList &variables)
{
    return variables.join(QLatin1String(", "));
}

} // namespace

// Builds the widgets, layouts, tab order and connections, then fills in the address, port and
// password from the config the source gives at this moment.
ApplyDialog::ApplyDialog(const Title &title, Source source, QWidget *parent)
    : QDialog(parent), m_title(title), m_source(std::move(source))
{
    setObjectName(QStringLiteral("ApplyDialog"));
    setWindowTitle(QStringLiteral("Apply to Server - %1").arg(QLatin1String(kApplicationName)));

    auto *intro = new QLabel(QStringLiteral("Gives the values this window holds, saved or not, to the running server "
                                            "over its remote console. Compare reads the server's values and changes "
                                            "nothing; Apply sends only what differs and reads it back."),
                             this);
    intro->setWordWrap(true);

    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("ServerAddress"));
    m_address->setAccessibleName(QStringLiteral("Server address"));
    m_address->setAccessibleDescription(QStringLiteral("The host name or address of the running server"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("ServerPort"));
    // The range 1 to 65535 keeps the quint16 conversion in chosenServer from wrapping.
    m_port->setRange(1, 65535);
    m_port->setAccessibleName(QStringLiteral("Port"));
    m_port->setAccessibleDescription(QStringLiteral("The port the server answers on"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("RconPassword"));
    maskWithReveal(m_password);
    namePasswordBox(m_password, QStringLiteral("Rcon password"));
    m_password->setAccessibleDescription(QStringLiteral("The rcon password the server has now; a new one that the "
                                                        "window sets is sent last"));
    m_restart = new QComboBox(this);
    m_restart->setObjectName(QStringLiteral("MapRestart"));
    m_restart->addItems({QStringLiteral("Never"), QStringLiteral("If needed"), QStringLiteral("Now")});
    m_restart->setAccessibleName(QStringLiteral("Map restart"));
    m_restart->setAccessibleDescription(QStringLiteral("Whether Apply sends map_restart 0 once, after the values: "
                                                       "never, if a value waits for it, or in any case"));
    // Stays disabled while the restart choice is Never (index 0), since the option only matters
    // when a restart can be sent.
    m_whenEmpty = new QCheckBox(QStringLiteral("Only when no &players are on the server"), this);
    m_whenEmpty->setObjectName(QStringLiteral("OnlyWhenEmpty"));
    m_whenEmpty->setAccessibleName(QStringLiteral("Only when no players are on the server"));

    // A label that the Alt key with its underlined letter goes from to its control.
    const auto labelFor = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    // Stretch factor 1 gives the address box the spare width, leaving the port box at its natural
    // size.
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(labelFor(QStringLiteral("P&ort:"), m_port));
    addressRow->addWidget(m_port);
    auto *restartRow = new QHBoxLayout;
    restartRow->addWidget(m_restart);
    restartRow->addWidget(m_whenEmpty, 1);
    auto *form = new QFormLayout;
    form->addRow(labelFor(QStringLiteral("Add&ress:"), m_address), addressRow);
    form->addRow(QStringLiteral("Rcon pass&word:"), m_password);
    form->addRow(labelFor(QStringLiteral("Map re&start:"), m_restart), restartRow);

    m_compare = new QPushButton(QStringLiteral("&Compare"), this);
    m_compare->setObjectName(QStringLiteral("Compare"));
    m_compare->setAccessibleName(QStringLiteral("Compare"));
    m_compare->setToolTip(QStringLiteral("Reads the server's values and shows what Apply would do; sends no change"));
    // Compare is the default button, so Enter runs the read-only comparison. Apply, Cancel and
    // Close turn off auto-default so that focusing them never makes Enter send changes or close
    // the dialog.
    m_compare->setDefault(true);
    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("Apply"));
    m_apply->setAccessibleName(QStringLiteral("Apply"));
    m_apply->setToolTip(QStringLiteral("Sends the values that differ to the server and reads them back"));
    m_apply->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelWork"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setToolTip(QStringLiteral("Stops after the request in flight"));
    m_cancel->setAutoDefault(false);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_compare);
    actions->addWidget(m_apply);
    actions->addWidget(m_cancel);
    actions->addStretch(1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress signal sets the
    // real number of requests.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    // Plain text, so a server's name or a problem text containing markup characters shows exactly
    // as given.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_status->setAccessibleName(QStringLiteral("Status"));

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("Results"));
    m_table->setAccessibleName(QStringLiteral("Results"));
    m_table->setAccessibleDescription(QStringLiteral("A row for each variable the window's config sets: its value "
                                                     "in the window, on the server, and what happens to it"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("In the window"),
                                        QStringLiteral("On the server"), QStringLiteral("What will happen"),
                                        QStringLiteral("Why")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setAlternatingRowColors(true);
    // The reason takes the width the values leave, in as many lines as it needs.
    m_table->setWordWrap(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Every column can be resized by hand except the reason column, which stretches over the
    // remaining width. With the horizontal scroll bar off, that width is what the reason wraps
    // within.
    m_table->horizontalHeader()->setSectionResizeMode(ReasonColumn, QHeaderView::Stretch);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const int column : {VariableColumn, WindowColumn, ServerColumn, ResultColumn})
        m_table->resizeColumnToContents(column); // whole headers before the first results
    // A reason wraps anew when its column is given another width.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_table,
            [this](int column) {
                if (column == ReasonColumn)
                    m_table->resizeRowsToContents();
            });

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoDefault(false);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addWidget(m_table, 1);
    layout->addLayout(closeRow);

    // Each pair of neighbours in the array is chained, so the ten widgets take nine setTabOrder
    // calls. const_cast only undoes the array's const, because setTabOrder takes non-const
    // pointers.
    const QWidget *order[] = {m_address, m_port, m_password, m_restart, m_whenEmpty, m_compare, m_apply, m_cancel,
                              m_table, m_close};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));

    connect(m_compare, &QPushButton::clicked, this, &ApplyDialog::compare);
    connect(m_apply, &QPushButton::clicked, this, &ApplyDialog::apply);
    connect(m_cancel, &QPushButton::clicked, this, &ApplyDialog::cancelWork);
    connect(m_close, &QPushButton::clicked, this, &ApplyDialog::reject);
    // Changing the restart choice re-evaluates whether the only-when-empty box may be used.
    connect(m_restart, &QComboBox::currentIndexChanged, this, &ApplyDialog::followRestartChoice);

    // The address and the password as the window's config gives them.
    remote::ServerAddress server{QStringLiteral("127.0.0.1"), remote::titleDefaultPort(title)};
    if (const WindowConfig config = m_source(); !config.bytes.isEmpty()) {
        const OpenedConfig opened = OpenedConfig::fromBytes(title, config.bytes);
        if (opened.isOk()) {
            server = remote::serverOfConfig(opened);
            m_password->setText(remote::ownRconPassword(remote::wantedSettings(opened)).value_or(QString()));
        }
    }
    m_address->setText(server.host);
    m_port->setValue(server.port);
    // The combo box starts at its first item, Never, so these two calls leave the inputs enabled
    // and the only-when-empty box disabled.
    setWorking(false);
    followRestartChoice();
    resize(900, 560);
}

ApplyDialog::~ApplyDialog() = default;

void ApplyDialog::compare()
{
    run(true);
}

void ApplyDialog::apply()
{
    run(false);
}

// Does nothing when no job runs. Cancel is disabled at once so a second press sends nothing more.
// m_cancelled stays set until onFinished reads it, so the cancelling text is not overwritten by
// progress updates.
void ApplyDialog::cancelWork()
{
    if (!m_job)
        return;
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_status->setText(QStringLiteral("Cancelling: the request in flight is answered first, nothing after it is sent."));
    m_job->cancel();
}

// While a job runs, Escape and the close button only cancel it; the dialog closes on the next
// reject, once m_job is null.
void ApplyDialog::reject()
{
    if (m_job) {
        cancelWork();
        return;
    }
    QDialog::reject();
}

// A blank address gets its own message before parsing. Otherwise the port box's value goes in as
// the port to use. On success the port box is overwritten with the port the parsed address
// carries, so the box always shows the port actually used.
std::optional<remote::ServerAddress> ApplyDialog::chosenServer(QString &problem)
{
    if (m_address->text().trimmed().isEmpty()) {
        problem = QStringLiteral("Give the server's address.");
        return std::nullopt;
    }
    QString why;
    const std::optional<remote::ServerAddress> server =
        remote::parseServerAddress(m_address->text(), quint16(m_port->value()), &why);
    if (!server) {
        problem = QStringLiteral("Address: %1.").arg(why);
        return std::nullopt;
    }
    // An address that names its own port: the port box shows the one used.
    m_port->setValue(server->port);
    return server;
}

// The red style stays until the next run clears it, so later status texts of the same run stay
// red.
void ApplyDialog::showProblem(const QString &problem)
{
    m_status->setText(problem);
    m_status->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
}

// Runs the checks in order: config bytes present, config readable, address valid, password
// present, password usable. The first failure shows its reason and returns before any job exists.
// The source is asked again on every run, so edits made in the window after the dialog opened are
// the ones compared or sent.
void ApplyDialog::run(bool checkOnly)
{
    if (m_job)
        return;
    m_status->setStyleSheet(QString());
    const WindowConfig config = m_source();
    if (config.bytes.isEmpty()) {
        showProblem(QStringLiteral("The window's values cannot be sent: %1").arg(config.problem));
        return;
    }
    const OpenedConfig opened = OpenedConfig::fromBytes(m_title, config.bytes);
    if (!opened.isOk()) {
        showProblem(QStringLiteral("The window's values cannot be read: %1").arg(opened.problem()));
        return;
    }
    QString problem;
    const std::optional<remote::ServerAddress> server = chosenServer(problem);
    if (!server) {
        showProblem(problem);
        return;
    }
    const QString password = m_password->text();
    if (password.isEmpty()) {
        showProblem(QStringLiteral("Give the server's rcon password."));
        return;
    }
    if (const QString unusable = remote::unusablePasswordReason(password); !unusable.isEmpty()) {
        showProblem(QStringLiteral("The rcon password cannot open the remote console: %1.").arg(unusable));
        return;
    }

    remote::ApplyOptions options;
    options.checkOnly = checkOnly;
    // Compare never restarts. Apply indexes kRestartChoices by the combo's index, because both
    // list the same choices in the same order: index 1, "If needed", gives RestartWhen::IfNeeded.
    options.restart = checkOnly ? remote::RestartWhen::Never : kRestartChoices[m_restart->currentIndex()];
    // The empty-server condition only applies when a restart can happen; a checked box is ignored
    // when the choice is Never.
    options.onlyWhenEmpty = options.restart != remote::RestartWhen::Never && m_whenEmpty->isChecked();
    options.encoding = opened.document().encoding();
    options.timing = m_timing;

    // Kept for onProgress and onFinished, which word the status and headers by it after this
    // method has returned.
    m_checkOnly = checkOnly;
    m_table->setRowCount(0);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status->setText(QStringLiteral("%1 %2...").arg(checkOnly ? QStringLiteral("Comparing with")
                                                               : QStringLiteral("Applying to"),
                                                     server->shown()));
    // The job is a child of the dialog, and m_job is a QPointer, so it becomes null if the job is
    // destroyed. The signals are connected before start so that none emitted from start is lost.
    m_job = new remote::LiveApply(*server, password, remote::wantedSettings(opened), options, this);
    connect(m_job, &remote::LiveApply::progress, this, &ApplyDialog::onProgress);
    connect(m_job, &remote::LiveApply::finished, this, &ApplyDialog::onFinished);
    setWorking(true);
    // The focus follows the work: Cancel while it runs, then the results.
    m_cancel->setFocus();
    m_job->start();
}

// Sets the bar's range to the planned request count: 3 answered of 8 planned shows 3 of 8. After a
// cancel, the status keeps the cancelling message instead of the count.
void ApplyDialog::onProgress(int done, int planned)
{
    m_progress->setRange(0, planned);
    m_progress->setValue(done);
    if (!m_cancelled) {
        m_status->setText(QStringLiteral("%1 %2: %3 of %4 requests answered")
                              .arg(m_checkOnly ? QStringLiteral("Comparing with") : QStringLiteral("Applying to"),
                                   m_job->report().server, QString::number(done), QString::number(planned)));
    }
}

// std::exchange reads the cancel flag and clears it for the next run in one step. The report is
// copied before the job is scheduled for deletion. Nulling m_job makes isWorking false and lets
// run accept a new request.
void ApplyDialog::onFinished()
{
    const bool cancelled = std::exchange(m_cancelled, false);
    m_report = m_job->report();
    m_job->deleteLater();
    m_job = nullptr;
    m_progress->setRange(0, 1);
    m_progress->setValue(1);
    fillTable(*m_report, m_checkOnly);
    setWorking(false);
    // Focus goes to the results when there are any, else back to Compare, so the keyboard never
    // rests on the now-disabled Cancel.
    if (m_table->rowCount() > 0)
        m_table->setFocus();
    else
        m_compare->setFocus();
    QString text = summary(*m_report, m_checkOnly);
    if (cancelled) {
        QStringList sent;
        qsizetype notSent = 0;
        // Collects the variables actually sent and counts those left Cancelled; each bool adds 0
        // or 1. One sent variable sv_a and two cancelled give "Cancelled after sv_a was sent; 2
        // not sent." before the summary.
        for (const SettingReport &setting : m_report->settings) {
            if (setting.sent)
                sent.append(setting.variable);
            notSent += setting.result == LiveResult::Cancelled;
        }
        const QString before = sent.isEmpty() ? QStringLiteral("Cancelled before any value was sent")
                                              : QStringLiteral("Cancelled after %1 was sent").arg(names(sent));
        text = QStringLiteral("%1; %2 not sent.\n").arg(before, QString::number(notSent)) + text;
    }
    // A problem reported by the job goes first, in red, with the summary under it.
    if (m_report->problem.isEmpty())
        m_status->setText(text);
    else
        showProblem(m_report->problem + u'\n' + text);
    // Emitted only after the report, table, focus and status are all in place.
    emit workFinished();
}

// Adds at most one restart line after the counts: a restart that happened wins over a restart
// note, which wins over a restart that is still needed. The wording of the last case depends on
// whether this was only a comparison.
QString ApplyDialog::summary(const remote::ApplyReport &report, bool checkOnly) const
{
    QString text = report.server + QStringLiteral(": ") + remote::resultCounts(report) + u'.';
    if (report.restarted)
        text += QStringLiteral("\nThe map restarted (map_restart 0).");
    else if (!report.restartNote.isEmpty())
        text += u'\n' + report.restartNote + u'.';
    else if (report.restartRequired)
        text += checkOnly ? QStringLiteral("\nA map restart would be needed.")
                          : QStringLiteral("\nA map restart applies what waits: Apply with a map restart, or "
                                           "map_restart on the server.");
    return text;
}

// The server and result headers change wording between Compare and Apply, because after Apply the
// values read back are current.
void ApplyDialog::fillTable(const remote::ApplyReport &report, bool checkOnly)
{
    m_table->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("In the window"),
                                        checkOnly ? QStringLiteral("On the server")
                                                  : QStringLiteral("On the server now"),
                                        checkOnly ? QStringLiteral("What will happen")
                                                  : QStringLiteral("What happened"),
                                        QStringLiteral("Why")});
    // What changes, or cannot, first; then the values the server already holds.
    QList<SettingReport> rows = report.settings;
    // stable_partition moves every non-Unchanged row ahead while keeping the order within each
    // group: [A Unchanged, B Cancelled, C Unchanged] becomes [B, A, C].
    std::stable_partition(rows.begin(), rows.end(),
                          [](const SettingReport &setting) { return setting.result != LiveResult::Unchanged; });
    m_table->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const SettingReport &setting = rows[row];
        // Prefers the value read back after sending, and falls back to the value read before.
        const std::optional<QString> &onServer = setting.after ? setting.after : setting.before;
        m_table->setItem(row, VariableColumn, cell(setting.variable));
        m_table->setItem(row, WindowColumn, cell(quotedValue(setting, setting.file)));
        // A comparison sends nothing, so it shows only the value read before.
        m_table->setItem(row, ServerColumn, cell(quotedValue(setting, checkOnly ? setting.before : onServer)));
        m_table->setItem(row, ResultColumn, cell(remote::resultText(setting.result)));
        m_table->setItem(row, ReasonColumn, cell(setting.reason));
        // Every cell of a row whose result does not count as applied is drawn in red.
        if (!remote::isApplied(setting.result)) {
            for (int column = 0; column < ColumnCount; ++column)
                m_table->item(row, column)->setForeground(QColor(160, 0, 0));
        }
    }
    for (const int column : {VariableColumn, WindowColumn, ServerColumn, ResultColumn})
        m_table->resizeColumnToContents(column);
    // Fits each column to its contents, then caps the two value columns: a value 300 pixels wide
    // gets 170, one of 120 keeps 120. The tooltip holds the cut-off text.
    for (const int column : {WindowColumn, ServerColumn})
        m_table->setColumnWidth(column, std::min(m_table->columnWidth(column), kMostValueWidth));
    // Row heights are computed after the widths, because wrapped reasons need more lines in a
    // narrower column.
    m_table->resizeRowsToContents();
    if (!rows.isEmpty())
        m_table->setCurrentCell(0, VariableColumn);
}

// Every input and both action buttons are disabled while working. Close stays enabled, because
// reject turns it into a cancel. Cancel is enabled only while working.
void ApplyDialog::setWorking(bool working)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_port),
                            static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_restart),
                            static_cast<QWidget *>(m_compare), static_cast<QWidget *>(m_apply)})
        widget->setEnabled(!working);
    m_whenEmpty->setEnabled(!working && m_restart->currentIndex() != 0);
    m_cancel->setEnabled(working);
}

// Requires both no job running and a restart choice other than Never.
void ApplyDialog::followRestartChoice()
{
    m_whenEmpty->setEnabled(!m_job && m_restart->currentIndex() != 0);
}

} // namespace tarnex
