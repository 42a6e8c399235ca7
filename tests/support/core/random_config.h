#pragma once

#include "support/core/copied_commands.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Random configs in the dedicated server's console syntax, the same ones for
// the same seed: for holding the reader to what a real server makes of a
// config.
namespace tarnex::testing {

class RandomConfig {
public:
    explicit RandomConfig(quint32 seed) : m_random(seed) {}

    // A config of 1 to 12 lines over the given variables, in every corner of
    // the syntax: set, seta, sets, setu and the bare form in any case, values
    // of several words quoted or not, commands that set nothing or only show
    // a value, ';' between commands, comments of both kinds with commands
    // and quotes inside, a double quote left open to the line end, accents,
    // line ends of every kind, and now and then no line end at the end. Lines
    // stay far under the server's command length and every block comment is
    // closed. Windows-1252 or UTF-8.
    QByteArray anyCommands(const QStringList &variables);

    // A config that gives each variable its value, in order, each setting in
    // a form the server reads as that value (set, seta, SET or the bare form,
    // the name in either case, the value quoted unless it may stand bare),
    // each followed by ';', a line end, a line comment or a block comment
    // over two lines. It starts with a comment line; its line ends are all
    // LF or all CR LF. Windows-1252 or UTF-8.
    QByteArray settingEach(const QList<ConsoleSetting> &settings);

    // A config as admins keep theirs, with the files it executes beside it.
    // It sets `settings` in every set form (set, seta, sets, setu, the bare
    // form, the name in any case), to values of one or more words, quoted
    // or not, empty or left open, and to values a window cannot hold; it
    // sets `others` too, alone or on a line with a setting; it shows values,
    // has comments of both kinds (a block comment now and then over two
    // lines) and blank lines. Commands whose place matters (exec of a file
    // beside it or of one that is missing, vstr of `commandVariable`, which
    // it sets to a setting's command, toggle, reset, an unknown command)
    // stand mostly before the first setting or after the last, sometimes
    // between settings, and sometimes share a line with the first or the
    // last setting. The files beside it, named `prefix` and a letter, set
    // settings and others. Line ends of every kind; Windows-1252 or UTF-8.
    struct WithFiles {
        QByteArray config;
        QHash<QString, QByteArray> files; // by name
    };
    WithFiles withFilesBeside(const QStringList &settings, const QStringList &others,
                              const QString &commandVariable, const QString &prefix);

    // Whether a value can stand without double quotes: read as one word that
    // starts no comment, the same in both code pages.
    static bool mayStandBare(const QString &value);

    quint32 bounded(quint32 n) { return m_random.bounded(n); }

private:
    int pick(int count) { return int(m_random.bounded(count)); }
    QString oneOf(const QStringList &choices) { return choices[pick(int(choices.size()))]; }
    QString lineEnd();
    QString blank();
    QString spelled(const QString &variable);
    QString accent();
    QString word(const QStringList &variables);
    QString quoted(const QStringList &variables);
    QString value(const QStringList &variables);
    QString setWord();
    QString command(const QStringList &variables);
    QString blockComment(const QStringList &variables);
    QString lineComment(const QStringList &variables);
    QString line(const QStringList &variables);
    QByteArray encoded(const QString &text);
    QString settingValue(const QStringList &variables);
    QString settingCommand(const QStringList &settings, const QStringList &variables);
    QString otherCommand(const QStringList &others, const QStringList &variables);
    QString orderedCommand(const QStringList &settings, const QStringList &files, const QString &commandVariable);

    QRandomGenerator m_random;
};

} // namespace tarnex::testing
