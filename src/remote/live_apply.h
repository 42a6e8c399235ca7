#pragma once

#include "core/engine/config_text.h"
#include "remote/live_settings.h"
#include "remote/rcon_replies.h"
#include "remote/remote_console.h"
#include "remote/server_address.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tarnex::remote {

// When the map restarts after the values are sent.
enum class RestartWhen {
    Never,
    IfNeeded, // when something waits for it
    Now,      // in any case
};

struct ApplyOptions {
    bool checkOnly = false;      // read and compare only: no set, no restart
    RestartWhen restart = RestartWhen::Never;
    bool onlyWhenEmpty = false;  // restart only while getstatus shows no player
    TextEncoding encoding = TextEncoding::Windows1252; // how the server's bytes read: the file's code page
    ReplyTiming timing = {};
};

// Gives a config's settings to a running server: reads what the server
// holds (the variable list in one request; one by one only what the list
// cannot tell, such as a value waiting for a restart), sends a set only
// for each value that differs, reads every value sent back, restarts the
// map when asked, and sends a change of the rcon password last, since every
// later request needs it. Runs in the event loop: start(), then progress()
// as requests are answered, and finished() once, with the report.
class LiveApply : public QObject {
    Q_OBJECT
public:
    LiveApply(const ServerAddress &server, const QString &password, const QList<WantedSetting> &settings,
              const ApplyOptions &options, QObject *parent = nullptr);
    ~LiveApply() override;

    void start();
    // Stops after the request in flight, whose reply it waits for: what was
    // not sent yet is reported Cancelled, a set sent and not read back
    // NotReadBack. finished() follows, at once when nothing was in flight.
    void cancel();
    const ApplyReport &report() const { return m_report; }

signals:
    // Requests answered (or given up) so far, of those planned so far.
    void progress(int done, int planned);
    void finished();

private:
    struct Entry {
        WantedSetting wanted;
        SettingReport report;
        bool onServer = false;           // the server holds the variable
        bool known = false;              // whether it does is known
        QString flags;                   // its flags in the variable list
        std::optional<QString> latched;  // the value that waits for a restart
        bool decided = false;
        bool toSend = false;
        std::optional<SetReply> setReply;
    };
    using Step = void (LiveApply::*)();

    void begin(const QHostAddress &address);
    void readList();
    void onList(const Reply &reply);
    void queryUnclear();
    void decide();
    void sendSets();
    void readBack(Step next);
    void restartIfAsked();
    void restartMap();
    void readBackRestarted();
    void sendPassword();
    void finish();

    // Asks for a variable's value; `onValue` gets the reply read, or
    // nothing when the server does not print it.
    // What a set's reply tells: that it went out, and what the server said.
    void takeSetReply(Entry &entry, const Reply &reply);
    // An entry the apply did not come to the end of when it was cancelled.
    void settleCancelled(Entry &entry);
    void query(Entry &entry, RequestKind kind, std::function<void(Entry &, const std::optional<VariableReply> &)> onValue);
    void takeListed(Entry &entry, const ListedVariable *listed);
    void takeReadBack(Entry &entry, const std::optional<QString> &value, const std::optional<QString> &latched);
    // Reads several entries' values: with the variable list when that
    // saves requests, else one by one; then runs `next`.
    void readValues(const QList<qsizetype> &entries, Step next,
                    void (LiveApply::*take)(Entry &, const std::optional<QString> &, const std::optional<QString> &));
    void takeRestarted(Entry &entry, const std::optional<QString> &value, const std::optional<QString> &latched);
    // Whether a reply ends the apply: no reply at all, or the password refused.
    bool stopsApply(const Reply &reply);
    void stop(const QString &problem);
    QString decoded(const QByteArray &bytes) const;
    void countDone(int morePlanned = 0);
    std::optional<qsizetype> passwordEntry() const;

    ServerAddress m_server;
    QString m_password;
    ApplyOptions m_options;
    std::vector<Entry> m_entries;
    ApplyReport m_report;
    RemoteConsole *m_console = nullptr;
    bool m_cheatsAllowed = false;
    bool m_listRetried = false;
    bool m_cancelled = false;
    bool m_finished = false;
    int m_done = 0;
    int m_planned = 0;
    int m_lookup = -1;
};

} // namespace tarnex::remote
