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
        // One entry per config, as ReadBack::values.
        QList<QHash<QString, QByteArray>> values;
    };

    // Executes each of configs in turn in one server run and prints names
    // after each. Before each config a prelude sets every one of names to
    // "": the server then knows them, as the game's server knows all of its
    // variables before it executes a config (so a bare "name value" sets
    // one), and no value carries over from the config before.
    static ReadBacks readBackEach(const QList<QByteArray> &configs, const QStringList &names,
                                  int timeoutMs = 120000);
    // The same, where the prelude gives "" only to the variables of known,
    // which the game's server holds before any config, and removes those of
    // unknown, which a config must create (a bare "name value" sets one only
    // then). Both are printed. The files beside the configs (by name) are
    // there for them to execute.
    static ReadBacks readBackEach(const QList<QByteArray> &configs, const QStringList &known,
                                  const QStringList &unknown, const QHash<QString, QByteArray> &besideFiles = {},
                                  int timeoutMs = 120000);

    // openarena-server: the same engine with the data of a free game on it,
    // which loads real maps. $TARNEX_OPENARENA_SERVER when set, else Debian's
    // /usr/games/openarena-server.
    static QString mapServerBinary();
    static bool mapServerAvailable();

    struct MapReadBack {
        bool ran = false;  // the server started, executed both files and quit
        QString problem;
        QByteArray log;
        QByteArray map;    // the map it runs at the end ("mapname")
        // As ReadBack::values, but each variable's value in effect now; one
        // that waits for the next map start is in waiting as well.
        QHash<QString, QByteArray> values;
        QHash<QString, QByteArray> waiting;
    };

    // Runs openarena-server with networking off on a config that starts a
    // map (oa_dm1 is one of its maps), then prints each of names and quits.
    // What a config sets before the map command the map starts with; what
    // it sets after waits for the next map where the variable is read only
    // then (g_gametype, sv_maxclients).
    static MapReadBack readBackAfterMap(const QByteArray &configBytes, const QStringList &names,
                                        int timeoutMs = 60000);

    // The names of the console variables that the "set" lines of a config
    // set, in the order of the lines.
    static QStringList setVariableNames(const QByteArray &configBytes);

    // The values of the variables that the server printed, by lower-case
    // name, from what it printed when a variable was named:
    //     "sv_hostname" is:"My Server^7" default:"noname^7"
    //     "net_port" is:"27960^7", the default
    //     latched: "28960"
    // A value on a "latched:" line, the one waiting for a restart, replaces
    // the one above it. A value may run over several lines.
    static QHash<QString, QByteArray> parseValues(const QByteArray &printed);
    // The same with each value as it is in effect now; those waiting for a
    // restart go into waiting.
    static QHash<QString, QByteArray> parseCurrentValues(const QByteArray &printed,
                                                         QHash<QString, QByteArray> &waiting);
};

} // namespace tarnex::testing
