#pragma once

#include "core/titles/title.h"
#include "remote/live_apply.h"
#include "remote/live_settings.h"
#include "remote/remote_console.h"
#include "remote/server_address.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tarnex {

// What a configuration window holds, as the dialog asks for it each time:
// the bytes its SAVE would write now (the opened file edited, or a new
// config), or why there are none.
struct WindowConfig {
    QByteArray bytes;
    QString problem;
};

// "Apply to Server...": gives the values a configuration window holds,
// saved or not, to a running server over its remote console, as
// `tarnex-config apply` gives a file's. The settings are read from the bytes
// SAVE would write, as apply reads its file, so both send the same for the
// same file; no file is written. Compare reads the server's values and says
// what Apply would do; Apply sends what differs, reads it back and restarts
// the map when asked. The work runs in the event loop with its progress
// shown; Cancel (or Escape) stops after the request in flight, and the table
// says for every variable what became of it. Passwords are masked in the
// password box and hidden in the table.
class ApplyDialog : public QDialog {
    Q_OBJECT
public:
    using Source = std::function<WindowConfig()>;
    ApplyDialog(const Title &title, Source source, QWidget *parent = nullptr);
    ~ApplyDialog() override;

    // Reads and compares only: nothing is sent that changes the server.
    void compare();
    // Sends what differs, reads it back, restarts the map as chosen.
    void apply();
    // Stops the work after the request in flight.
    void cancelWork();
    bool isWorking() const { return m_job != nullptr; }
    // How long a request waits for its reply (tests wait less).
    void setReplyTiming(const remote::ReplyTiming &timing) { m_timing = timing; }
    // What the last Compare or Apply came to; empty before the first.
    const std::optional<remote::ApplyReport> &lastReport() const { return m_report; }

    // Escape and the window's close button stop the work first; once it has
    // stopped they close the dialog.
    void reject() override;

signals:
    // A Compare or Apply has ended, the table and the summary filled.
    void workFinished();

private:
    void run(bool checkOnly);
    // The server the address and port boxes name; empty, with the reason in
    // `problem`, when they name none.
    std::optional<remote::ServerAddress> chosenServer(QString &problem);
    void showProblem(const QString &problem);
    void onProgress(int done, int planned);
    void onFinished();
    void fillTable(const remote::ApplyReport &report, bool checkOnly);
    QString summary(const remote::ApplyReport &report, bool checkOnly) const;
    void setWorking(bool working);
    void followRestartChoice();

    const Title &m_title;
    Source m_source;
    remote::ReplyTiming m_timing;
    QPointer<remote::LiveApply> m_job;
    bool m_checkOnly = false;
    bool m_cancelled = false; // Cancel was asked for the work in flight
    std::optional<remote::ApplyReport> m_report;

    QLineEdit *m_address;
    QSpinBox *m_port;
    QLineEdit *m_password;
    QComboBox *m_restart;
    QCheckBox *m_whenEmpty;
    QPushButton *m_compare;
    QPushButton *m_apply;
    QPushButton *m_cancel;
    QPushButton *m_close;
    QProgressBar *m_progress;
    QLabel *m_status;
    QTableWidget *m_table;
};

} // namespace tarnex
