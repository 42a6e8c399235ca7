#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarnex::testing {

// Runs a real idTech3 dedicated server (ioquake3's ioq3ded) on a saved config
// file and reads back what the server made of it.
//
// The server runs in a temporary folder with networking off and without game
// data: its base folder holds only a one-line default.cfg. It executes the
// config file, then a second file that names each console variable on a line
// of its own (naming a variable prints its value) and quits.
class DedicatedServer {
public:
    // The server binary: $TARNEX_IOQ3DED when set, else Debian's
    // /usr/lib/ioquake3/ioq3ded.
    static QString binary();
    static bool available();

    struct ReadBack {
        bool ran = false;  // the server started, executed both files and quit
        QString problem;   // why it did not
        QByteArray log;    // everything the server printed
        // Lower-case variable name -> the value the server holds, as raw
        // bytes (the config's own code page). A variable that changes only
        // on restart gives the value waiting for that restart.
        QHash<QString, QByteArray> values;

        std::optional<QByteArray> value(const QString &name) const;
    };

    // Executes configBytes, then prints each of names.
    static ReadBack readBack(const QByteArray &configBytes, const QStringList &names,
                             int timeoutMs = 60000);

    struct ReadBacks {
        bool ran = false;  // the server started, executed every file and quit
        QString problem;
        QByteArray log;
        // One entry per config, as ReadBack::values, but for a variable
        // that changes only on restart the value it holds now.
        QList<QHash<QString, QByteArray>> values;
        // One entry per config: the value waiting for a restart, for each
        // variable that has one.
        QList<QHash<QString, QByteArray>> latched;
    };

    // Executes each of configs in turn in one server run and prints names
    // after each. Before each config a prelude sets every one of names to
    // "": the server then knows them, as the game's server knows all of its
    // variables before it executes a config (so a bare "name value" sets
    // one), and no value carries over from the config before.
    static ReadBacks readBackEach(const QList<QByteArray> &configs, const QStringList &names,
                                  int timeoutMs = 120000);

    // The names of the console variables that the "set" lines of a config
    // set, in the order of the lines.
    static QStringList setVariableNames(const QByteArray &configBytes);

    // Parses what the server printed after it started executing namesFile:
    // lines such as
    //     "sv_hostname" is:"My Server^7" default:"noname^7"
    //     "net_port" is:"27960^7", the default
    //     latched: "28960"
    static QHash<QString, QByteArray> parseValues(const QByteArray &log, const QString &namesFile);
};

} // namespace tarnex::testing
